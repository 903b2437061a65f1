#include "tools/sandbox/SandboxHud.h"

#include <algorithm>

#include "game/battle/GameManager.h"
#include "game/units/Unit.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/Anchor.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UIRoot.h"
#include "tools/sandbox/PopupSandboxEnd.h"

namespace game {

host::Ref<SandboxHud> SandboxHud::instance;

void SandboxHud::OnCreated() {
  instance = host::Ref<SandboxHud>(this);
  OnMessage("OnPlayerSideBtnClick", [this] { OnPlayerSideBtnClick(); });
  OnMessage("OnEnemySideBtnClick", [this] { OnEnemySideBtnClick(); });
  // However the battle is started, the pair as it stands then is the one kept.
  started_ = host::Subscription<>(GameManager::OnGameStarted, [this] {
    if (GameManager* gm = configured_.Get()) armies_ = FieldedUnits(*gm);
  });
  ShowSide();
}

void SandboxHud::OnDestroyed() {
  started_.Reset();
  if (instance.Get() == this) instance.Reset();
}

void SandboxHud::OnTick() {
  // A level's controller reads its record on its first frame; the sandbox takes over after it.
  GameManager* gm = GameManager::instance.Get();
  if (gm && gm != configured_.Get() && gm->Level() >= 0) Configure(*gm);
  FitIcons();
}

void SandboxHud::FitIcons() {
  widgets::UIRoot* root = widgets::UIRoot::instance.Get();
  host::SceneObject* screen = Object().Parent();
  host::SceneObject* group = screen ? screen->FindChild("SpawnUnitGrp") : nullptr;
  host::SceneObject* icons = group ? group->FindChild("UnitIcons") : nullptr;
  auto* grid = icons ? icons->GetComponent<widgets::Grid>() : nullptr;
  auto* panel = group ? group->GetComponent<widgets::Sprite>() : nullptr;
  if (!root || !grid || !panel) return;
  int count = 0;
  for (int i = 0; i < icons->ChildCount(); ++i) count += icons->Child(i)->ActiveSelf() ? 1 : 0;
  const host::Vec2 key{root->VisibleSize().x, static_cast<float>(count)};
  if (key.x == fittedFor_.x && key.y == fittedFor_.y) return;
  fittedFor_ = key;
  constexpr float kSideRoom = 40;  // the panel's margins and rounded ends
  const int perLine = std::max(1, static_cast<int>((key.x - kSideRoom) / grid->cellWidth));
  const int lines = count > perLine ? (count + perLine - 1) / perLine : 1;
  constexpr float kLineHeight = 130;  // an icon is 124 tall
  grid->maxPerLine = lines > 1 ? perLine : 0;
  grid->cellHeight = kLineHeight;
  grid->Reposition();
  const float lift = static_cast<float>(lines - 1) * kLineHeight;
  panel->size.y += lift - lifted_;
  for (const char* name : {"StartBtn", "SpeedBtn", "SettingsBtn", "DelBtn"})
    if (host::SceneObject* button = screen->FindChild(name))
      if (auto* anchor = button->GetComponent<widgets::Anchor>()) {
        anchor->offset.y += lift - lifted_;
        anchor->Apply();
      }
  lifted_ = lift;
}

void SandboxHud::Configure(GameManager& gm) {
  configured_ = host::Ref<GameManager>(&gm);
  MakeSandbox(gm);
  gm.placingTeam = side_;
  gm.endPopup = PopupSandboxEnd::CLASS_NAME;
  if (!armiesKnown_) {
    armies_ = FieldedUnits(gm);
    armiesKnown_ = true;
  }
  if (std::string error = PlaceSandboxArmy(gm, armies_); !error.empty())
    host::Log::Error("sandbox: " + error);
  // The battle screen rebuilds its icons for every unit type.
  GameManager::OnLevelLoaded.Raise();
  // A faster battle takes longer frames, and a replay plays its battle at the frame length it
  // records: the saved pair must be the battle watched.
  if (host::SceneObject* screen = Object().Parent())
    if (host::SceneObject* speed = screen->FindChild("SpeedBtn")) speed->SetActive(false);
  if (startWhenPlaced_) {
    startWhenPlaced_ = false;
    gm.StartGame();
  }
}

void SandboxHud::SetSide(TeamEnum side) {
  side_ = side;
  if (GameManager* gm = configured_.Get(); gm && !gm->Started()) {
    gm->SetSelectUnit(nullptr);
    gm->placingTeam = side;
  }
  ShowSide();
}

void SandboxHud::ShowSide() {
  auto look = [&](const widgets::Link<widgets::Button>& link, bool chosen, const std::string& chosenSprite) {
    widgets::Button* b = link.Get(Object());
    if (!b) return;
    const std::string& sprite = chosen ? chosenSprite : otherSprite;
    b->normalSprite = sprite;
    if (auto* s = b->Object().GetComponent<widgets::Sprite>(); s && !sprite.empty()) s->spriteName = sprite;
  };
  look(playerSideBtn, side_ == TeamEnum::Ally, playerSprite);
  look(enemySideBtn, side_ == TeamEnum::Enemy, enemySprite);
}

std::string SandboxHud::SetArmies(std::vector<SandboxUnit> army) {
  GameManager* gm = configured_.Get();
  if (!gm || gm->Started()) return "the armies can be set only while placing";
  if (std::string error = PlaceSandboxArmy(*gm, army); !error.empty()) {
    PlaceSandboxArmy(*gm, armies_);
    return error;
  }
  armies_ = std::move(army);
  return "";
}

void SandboxHud::Again() {
  Reload(true);
}

void SandboxHud::EditArmies() {
  Reload(false);
}

void SandboxHud::Reload(bool start) {
  startWhenPlaced_ = start;
  // As a fresh run numbers its units, so the battle is the one a replay plays.
  Unit::idGenerator = 0;
  GetRuntime().LoadScene(sceneIndex);
}

std::string SandboxHud::SaveReplay() {
  if (!saveReplay) return "";
  return saveReplay(armies_);
}

}  // namespace game
