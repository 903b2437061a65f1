#include "game/tutorial/TutorialManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/config/GameData.h"
#include "game/tutorial/HandBob.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupBase.h"
#include "platform/host/Layers.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"
#include "platform/records/FieldPath.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ComponentTypes.h"
#include "platform/widgets/Localization.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UIRoot.h"

namespace game {

// The caption in the player's language: a table may carry it as "tutorial_" + the step's id;
// otherwise it shows as written in the tutorial.
std::string TutorialManager::Caption(const TutorialStepConfig& step) {
  const std::string key = CAPTION_KEY_PREFIX + step.id;
  std::string translated = widgets::Localization::Current().Get(key, false);
  return translated != key ? translated : step.text;
}

host::Ref<TutorialManager> TutorialManager::instance;

const TutorialConfig& TutorialManager::Script() {
  static const TutorialConfig empty;
  return ConfigsManager::tutorial ? *ConfigsManager::tutorial : empty;
}

// ---- life ------------------------------------------------------------------------------------

void TutorialManager::OnFirstFrame() {
  instance = host::Ref<TutorialManager>(this);
  boxes.clear();
  for (host::BoxCollider* b : Object().GetComponentsInChildren<host::BoxCollider>(false))
    boxes.emplace_back(b);
  if (!GameData::Instance) {
    GetRuntime().Destroy(Object());
    return;
  }
  SetTutorialIndex(GameData::Instance->tutorial);
}

void TutorialManager::OnDestroyed() {
  if (instance.Get() == this) instance.Reset();
}

void TutorialManager::OnTick() {
  duration += GetRuntime().GetTime().deltaTime;
  UpdateTutorial(false);
}

// ---- steps -----------------------------------------------------------------------------------

void TutorialManager::SetTutorialIndex(int stepIndex) {
  GameData* data = GameData::Instance.get();
  const auto& steps = Script().steps;
  if (!data) return;
  if (data->tutorial >= static_cast<int>(steps.size())) {
    Object().SetActive(false);  // the tutorial is over
    return;
  }
  if (!inited) {
    // A tutorial left inside a group of sub-steps restarts at the group's head. A negative
    // saved position (a damaged save) starts from the beginning.
    int i = std::max(data->tutorial, 0);
    while (i >= 1 && steps[static_cast<size_t>(i)].subStep) --i;
    data->tutorial = i;
    stepIndex = i;
    inited = true;
    if (data->tutorial == 0) duration = 0;
  }
  if (stepIndex < 0 || stepIndex >= static_cast<int>(steps.size())) return;
  index = stepIndex;
  const TutorialStepConfig& s = steps[static_cast<size_t>(index)];
  GameManager* gm = GameManager::instance.Get();

  FollowInterfaceScale();
  target.Reset();
  if (!s.target.empty()) target = host::Ref<host::SceneObject>(FindLogged(s.target));
  if (host::SceneObject* t = target.Get()) {
    if (gm) gm->TweenCameraFocusToPoint(t->Position(), GetFocusCamSize(s));
    if (auto* b = t->GetComponent<widgets::Button>(); b && !b->isEnabled) target.Reset();
  }
  UpdateHandTarget(s);
  const float a = MASK_SCALE * std::max(s.boxSize.x, s.boxSize.y);
  if (host::SceneObject* m = mask.Get(Object())) m->SetLocalScale({a, a, 1});
  SetColliderSize(s.boxSize);

  if (widgets::Label* label = desc.Get(Object())) {
    label->Object().SetActive(!s.text.empty());
    if (!s.text.empty()) {
      label->SetText(Caption(s));
      captionLanguage_ = widgets::Localization::Generation();
      if (GUIManager* gui = GUIManager::instance.Get()) gui->ClearPopups(true);
    }
  }
  if (gm)
    if (host::Behaviour* touch = gm->touchInputController.Get()) {
      host::SceneObject* m = mask.Get(Object());
      touch->SetEnabled(!(m && m->ActiveInHierarchy()));
    }
  if (host::SceneObject* hand = handObj.Get(Object()))
    for (widgets::Widget* w : hand->GetComponentsInChildren<widgets::Widget>(true))
      w->depth = s.handOrder != 0 ? s.handOrder : DEFAULT_HAND_ORDER;
  if (s.setTimeScale > 0) GetRuntime().SetTimeScale(s.setTimeScale);
  UpdateTutorial(false);
}

void TutorialManager::UpdateTutorial(bool) {
  GameData* data = GameData::Instance.get();
  const auto& steps = Script().steps;
  if (!data || index < 0 || index >= static_cast<int>(steps.size())) return;
  const TutorialStepConfig& s = steps[static_cast<size_t>(index)];
  host::Ref<TutorialManager> self(this);
  // The player switched language while the caption showed.
  if (captionLanguage_ != widgets::Localization::Generation() && !s.text.empty())
    if (widgets::Label* label = desc.Get(Object())) {
      label->SetText(Caption(s));
      captionLanguage_ = widgets::Localization::Generation();
    }

  FollowInterfaceScale();
  if (!s.target.empty() && !target) target = host::Ref<host::SceneObject>(FindLogged(s.target));
  UpdateHandTarget(s);
  if (host::SceneObject* t = target.Get())
    if (GameManager* gm = GameManager::instance.Get())
      gm->TweenCameraFocusToPoint(t->Position(), GetFocusCamSize(s));
  if (s.hand && !s.hand->target.empty() && !handTarget)
    handTarget = host::Ref<host::SceneObject>(FindLogged(s.hand->target));
  if (host::SceneObject* ht = handTarget.Get()) {
    // The offset is in interface units, like everything below the runner.
    host::Vec3 offset{s.offset.x, s.offset.y, 0};
    Object().SetPosition(GetTargetPosition(ht) +
                         Object().TransformDirection(offset * Object().LossyScale().x));
  } else {
    Object().SetPosition({0, 0, 0});
  }
  PlaceHole(s);
  // Under the popups, so one the player opens covers the hand and caption; above the one the
  // hand points into.
  if (GUIManager* gui = GUIManager::instance.Get())
    if (auto* panel = Object().GetComponent<widgets::Panel>())
      panel->sortingOrder = gui->GuideOrder(handTarget.Get());

  bool finished = false;
  try {
    finished = CheckTutorialFinish();
  } catch (const std::exception& e) {
    // The script names a value that cannot be read or compared: the step waits, and says so once.
    std::string what = fmt::format("tutorial step {} \"{}\": {}", index, s.id, e.what());
    if (what != lastError_) host::Log::Error(what);
    lastError_ = what;
  }
  if (!self || !Object().ActiveInHierarchy()) return;
  if (finished) {
    if (data->IncreaseTutIndex(s.subStep) && !s.analytics.empty()) data->tutorialEventIndex += 1;
    duration = 0;
    if (s.clearPopupsOnFinish) HideAllPopup();
  }
  if (index != data->tutorial) SetTutorialIndex(data->tutorial);
}

bool TutorialManager::CheckTutorialFinish() {
  const TutorialStepConfig& s = Script().steps[static_cast<size_t>(index)];
  host::Runtime& rt = GetRuntime();
  if (s.dataCondition && GameManager::instance) {
    if (s.done) return true;
    const FactoryCondition& c = *s.dataCondition;
    records::FieldValue value = GameManager::instance->GetValueByField(c.field);
    return TutorialConfig::CompareObjects(value, c.value) == c.compair;
  }
  if (s.ui) {
    host::SceneObject* o = rt.Find(s.ui->path);
    bool met;
    if (s.ui->enabled) {
      auto* popup = o ? o->GetComponent<PopupBase>() : nullptr;
      met = o && o->ActiveInHierarchy() && (!popup || !popup->destroyed);
    } else {
      met = !o || !o->ActiveInHierarchy();
    }
    if (IsAutoFinish()) CheckAutoFinishClickAction();
    return met || s.done;
  }
  if (s.button) {
    host::SceneObject* o = rt.Find(s.button->path);
    auto* b = o ? o->GetComponent<widgets::Button>() : nullptr;
    bool met = s.button->isEnabled ? (b && (b->isEnabled || !o->ActiveInHierarchy())) : (b && !b->isEnabled);
    if (IsAutoFinish()) CheckAutoFinishClickAction();
    return met || s.done;
  }
  if (s.duration <= 0) return s.done;
  if (IsAutoFinish()) {
    duration = s.duration;
    autoFinishCheckTime = rt.GetTime().time;
  }
  return duration >= s.duration || s.done;
}

// ---- hand, overlay and blockers --------------------------------------------------------------

void TutorialManager::UpdateHandTarget(const TutorialStepConfig& s) {
  host::SceneObject* hand = handObj.Get(Object());
  host::SceneObject* m = mask.Get(Object());
  widgets::HoleMask* overlay = blackTexture.Get(Object());
  if (hand) hand->SetActive(s.hand.has_value());
  if (!hand || !hand->ActiveSelf() || !s.hand) {
    handTarget.Reset();
    if (m) m->SetActive(false);
    if (overlay) overlay->Object().SetActive(false);
    return;
  }
  handTarget = host::Ref<host::SceneObject>(FindLogged(s.hand->target));
  hand->SetLocalPosition({s.hand->offset.x, s.hand->offset.y, 0});
  if (m) m->SetActive(s.hand->showMask);
  if (overlay) overlay->Object().SetActive(s.hand->showMask);
}

host::Vec3 TutorialManager::GetTargetPosition(const host::SceneObject* t) const {
  if (!t) return {};
  host::Vec3 p = t->Position();
  if (t->Layer() == host::Layers::UI) return p;
  // A battlefield object: the point of the interface that lies over it on screen.
  host::Runtime& rt = GetRuntime();
  host::Camera* main = rt.MainCamera();
  auto cameras = rt.Cameras();
  if (!main || cameras.size() < 2) return p;
  host::Vec3 v = main->WorldToViewport(p);
  return cameras[1]->ViewportToWorld({v.x, v.y, 0});
}

void TutorialManager::SetColliderSize(host::Vec2 size) {
  if (boxes.size() < 4) return;
  const host::Vec2 h{size.x / 2, size.y / 2};
  auto place = [&](size_t i, auto centre) {
    if (host::BoxCollider* b = boxes[i].Get()) b->center = centre(*b);
  };
  place(0, [&](host::BoxCollider& b) { return host::Vec3{b.center.x, h.y + b.size.y / 2, 0}; });
  place(1, [&](host::BoxCollider& b) { return host::Vec3{b.center.x, -(h.y + b.size.y / 2), 0}; });
  place(2, [&](host::BoxCollider& b) { return host::Vec3{-(h.x + b.size.x / 2), b.center.y, 0}; });
  place(3, [&](host::BoxCollider& b) { return host::Vec3{h.x + b.size.x / 2, b.center.y, 0}; });
}

void TutorialManager::PlaceHole(const TutorialStepConfig& s) {
  widgets::HoleMask* overlay = blackTexture.Get(Object());
  if (!overlay) return;
  if (!handTarget) {
    overlay->ClearHole();
    return;
  }
  // The bright hole is exactly what the blockers leave open, so what shows lit takes the touch.
  const host::Vec2 h{s.boxSize.x / 2, s.boxSize.y / 2};
  host::Vec3 a = Object().TransformPoint({-h.x, -h.y, 0});
  host::Vec3 b = Object().TransformPoint({h.x, h.y, 0});
  overlay->SetHole(
      {{std::min(a.x, b.x), std::min(a.y, b.y), a.z}, {std::max(a.x, b.x), std::max(a.y, b.y), a.z}});
}

void TutorialManager::FollowInterfaceScale() {
  // The runner is a top-level object of the level scene, beside the interface root rather than
  // under it (the root outlives the scene), so it takes the root's scale itself.
  if (widgets::UIRoot* root = widgets::UIRoot::instance.Get()) {
    Object().SetLocalScale(root->Object().LossyScale());
    Object().SetRotation(root->Object().Rotation());
  }
}

float TutorialManager::GetFocusCamSize(const TutorialStepConfig& s) const {
  return s.camSize > 0 ? s.camSize : Script().camSize;
}

void TutorialManager::HideAllPopup() {
  GUIManager* gui = GUIManager::instance.Get();
  if (!gui || gui->activedPopupCount < 1) return;
  for (PopupBase* p : gui->Object().GetComponentsInChildren<PopupBase>(false))
    if (!p->destroyed) p->Dismiss();  // a popup already closing is not counted off twice
}

// ---- automatic play --------------------------------------------------------------------------

bool TutorialManager::IsAutoFinish() const {
  return index < autoFinishIndex && GetRuntime().GetTime().time > autoFinishCheckTime + AUTO_FINISH_INTERVAL;
}

void TutorialManager::UpdateAutoFinishCheckTime() {
  autoFinishCheckTime = GetRuntime().GetTime().time;
}

void TutorialManager::CheckAutoFinishClickAction() {
  host::SceneObject* o = handTarget.Get();
  if (!o || !o->ActiveInHierarchy()) return;
  if (!o->GetComponent<widgets::EventListener>() && !o->GetComponent<widgets::Button>()) return;
  host::Ref<TutorialManager> self(this);
  o->SendMessage("OnClick");  // the route a tap's click takes
  if (self) UpdateAutoFinishCheckTime();
}

// ---- lookups ---------------------------------------------------------------------------------

host::SceneObject* TutorialManager::FindLogged(const std::string& path) {
  if (path.empty()) return nullptr;
  host::SceneObject* o = GetRuntime().Find(path);
  if (o) return o;
  if (loggedStep_ != index) {
    missingLogged_.clear();
    loggedStep_ = index;
  }
  if (std::find(missingLogged_.begin(), missingLogged_.end(), path) == missingLogged_.end()) {
    missingLogged_.push_back(path);
    host::Log::Info(fmt::format("tutorial step {}: nothing shown at \"{}\" yet", index, path));
  }
  return nullptr;
}

void RegisterTutorialTypes() {
  widgets::ComponentTypes::Register<TutorialManager>("TutorialManager");
  widgets::ComponentTypes::Register<HandBob>("HandBob");
}

}  // namespace game
