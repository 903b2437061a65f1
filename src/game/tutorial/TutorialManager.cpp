/*
 * Runs the tutorial script against the position saved in GameData. SetTutorialIndex sets up a step
 * once, and UpdateTutorial then refreshes it on each tick: it finds the targets again, places the
 * runner, the hole and the caption, and asks CheckTutorialFinish whether the step is over. A
 * finished step moves the saved position, and the difference between that and `index` is what
 * starts the next step. The hole, the blockers and the hand are laid out in the runner's local
 * units, so its scale and position have to be set before anything is measured from them. Clicks
 * sent by automatic play can destroy the runner, so code that goes on after one checks a handle to
 * itself first.
 */
#include "game/tutorial/TutorialManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/config/GameData.h"
#include "game/levels/CameraFraming.h"
#include "game/map/HexColumn.h"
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
  // A step with the id "intro" is looked up as "tutorial_intro". Getting the key itself back
  // counts as no translation, and the step's own text is used.
  const std::string key = CAPTION_KEY_PREFIX + step.id;
  std::string translated = widgets::Localization::Current().Get(key, false);
  return translated != key ? translated : step.text;
}

host::Ref<TutorialManager> TutorialManager::instance;

// Without a loaded script this is an empty one that lives as long as the program, so callers can
// keep references into it and need only check their index against the number of steps.
const TutorialConfig& TutorialManager::Script() {
  static const TutorialConfig empty;
  return ConfigsManager::tutorial ? *ConfigsManager::tutorial : empty;
}

// ---- life ------------------------------------------------------------------------------------

void TutorialManager::OnFirstFrame() {
  instance = host::Ref<TutorialManager>(this);
  boxes.clear();
  // SetColliderSize picks the blockers by position in this list, so the template's children must
  // come in the order top, bottom, left, right.
  for (host::BoxCollider* b : Object().GetComponentsInChildren<host::BoxCollider>(false))
    boxes.emplace_back(b);
  if (!GameData::Instance) {
    GetRuntime().Destroy(Object());
    return;
  }
  SetTutorialIndex(GameData::Instance->tutorial);
}

void TutorialManager::OnDestroyed() {
  StopPulse();
  // Another runner may have taken the static handle since; it is cleared only while it still
  // points here.
  if (instance.Get() == this) instance.Reset();
}

void TutorialManager::OnTick() {
  // Scaled time: a timed step lasts longer while the game is slowed and does not advance while it
  // is stopped.
  duration += GetRuntime().GetTime().deltaTime;
  UpdateTutorial(false);
}

// ---- steps -----------------------------------------------------------------------------------

void TutorialManager::SetTutorialIndex(int stepIndex) {
  GameData* data = GameData::Instance.get();
  const auto& steps = Script().steps;
  if (!data) return;
  // The end is judged by the saved position, not by the argument. The size is cast to int because
  // an unsigned comparison would take a negative saved position for a huge one and end the
  // tutorial.
  if (data->tutorial >= static_cast<int>(steps.size())) {
    Object().SetActive(false);  // the tutorial is over
    return;
  }
  if (!inited) {
    // A tutorial left inside a group of sub-steps restarts at the group's head. A negative
    // saved position (a damaged save) starts from the beginning.
    int i = std::max(data->tutorial, 0);
    while (i >= 1 && steps[static_cast<size_t>(i)].subStep) --i;
    // With steps 4 and 5 as sub-steps of step 3, a saved 5 walks back to 3. The result is written
    // back because UpdateTutorial compares the saved position with `index` and would otherwise
    // jump straight to 5 again.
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
  StopPulse();
  stepShownAt_ = GetRuntime().GetTime().unscaledTime;
  pressSeen_ = tapped_ = false;
  target.Reset();
  if (!s.target.empty()) target = host::Ref<host::SceneObject>(FindLogged(s.target));
  if (host::SceneObject* t = target.Get()) {
    FocusOn(*t, s);
    if (auto* b = t->GetComponent<widgets::Button>(); b && !b->isEnabled) target.Reset();
  }
  UpdateHandTarget(s);
  // The mask is scaled evenly by the longer side: a 300 by 200 hole gives 0.2 * 300 = 60 on both
  // axes.
  const float a = MASK_SCALE * std::max(s.boxSize.x, s.boxSize.y);
  if (host::SceneObject* m = mask.Get(Object())) m->SetLocalScale({a, a, 1});
  SetColliderSize(s.boxSize);

  if (widgets::Label* label = desc.Get(Object())) {
    label->Object().SetActive(!s.text.empty());
    if (!s.text.empty()) {
      label->SetText(Caption(s));
      // Remembering the generation lets UpdateTutorial set the text again only after the language
      // has changed.
      captionLanguage_ = widgets::Localization::Generation();
      if (GUIManager* gui = GUIManager::instance.Get()) gui->ClearPopups(true);
    }
  }
  if (host::SceneObject* hint = tapHint.Get(Object())) hint->SetActive(s.tapToGo && !s.text.empty());
  // The camera's touch control is off exactly while the mask shows. This has to follow
  // UpdateHandTarget, which switches the mask for the new step.
  if (gm)
    if (host::Behaviour* touch = gm->touchInputController.Get()) {
      host::SceneObject* m = mask.Get(Object());
      touch->SetEnabled(!(m && m->ActiveInHierarchy()));
    }
  if (host::SceneObject* hand = handObj.Get(Object()))
    for (widgets::Widget* w : hand->GetComponentsInChildren<widgets::Widget>(true))
      w->depth = s.handOrder != 0 ? s.handOrder : DEFAULT_HAND_ORDER;
  // Zero or less leaves the running time scale alone, so a scale set by an earlier step carries
  // over unless something else changes it.
  if (s.setTimeScale > 0) GetRuntime().SetTimeScale(s.setTimeScale);
  // Places everything at once instead of a tick later. If the new step's condition already holds,
  // this call advances again through SetTutorialIndex, so several steps can pass in one frame.
  UpdateTutorial(false);
}

void TutorialManager::UpdateTutorial(bool) {
  GameData* data = GameData::Instance.get();
  const auto& steps = Script().steps;
  if (!data || index < 0 || index >= static_cast<int>(steps.size())) return;
  const TutorialStepConfig& s = steps[static_cast<size_t>(index)];
  // The check below may send a click whose handler destroys this runner; the handle shows whether
  // it is still there.
  host::Ref<TutorialManager> self(this);
  // The player switched language while the caption showed.
  if (captionLanguage_ != widgets::Localization::Generation() && !s.text.empty())
    if (widgets::Label* label = desc.Get(Object())) {
      label->SetText(Caption(s));
      captionLanguage_ = widgets::Localization::Generation();
    }

  FollowInterfaceScale();
  // A target that was not there when the step began, or has gone since, is searched for again on
  // each tick until it is found.
  if (!s.target.empty() && !target) target = host::Ref<host::SceneObject>(FindLogged(s.target));
  UpdateHandTarget(s);
  if (host::SceneObject* t = target.Get()) FocusOn(*t, s);
  WatchForTap(s);
  if (s.hand && !s.hand->target.empty() && !handTarget)
    handTarget = host::Ref<host::SceneObject>(FindLogged(s.hand->target));
  if (host::SceneObject* ht = handTarget.Get()) {
    // The offset is in interface units, like everything below the runner.
    host::Vec3 offset{s.offset.x, s.offset.y, 0};
    // The whole runner moves onto the hand's target, and the hole and blockers go with it. The
    // offset is turned by the runner's rotation and multiplied by its scale to give world units:
    // at a scale of 0.005 an offset of 40 becomes 0.2.
    Object().SetPosition(GetTargetPosition(ht) +
                         Object().TransformDirection(offset * Object().LossyScale().x));
  } else {
    Object().SetPosition({0, 0, 0});
  }
  // The order matters: the hole is computed from the runner's position set just above, and the
  // caption then avoids the hole as it now stands.
  PlaceHole(s);
  PlaceCaption();
  PulseColumn();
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
  // Nothing of the runner may be touched if the check destroyed it, and a hidden runner does not
  // advance.
  if (!self || !Object().ActiveInHierarchy()) return;
  if (finished) {
    if (data->IncreaseTutIndex(s.subStep) && !s.analytics.empty()) data->tutorialEventIndex += 1;
    // SetTutorialIndex does not clear this between steps, so a timed step that follows would
    // otherwise start with the time already spent in this one.
    duration = 0;
    if (s.clearPopupsOnFinish) HideAllPopup();
  }
  // This also picks up a saved position changed from elsewhere, not only the advance just made.
  if (index != data->tutorial) SetTutorialIndex(data->tutorial);
}

bool TutorialManager::CheckTutorialFinish() {
  const TutorialStepConfig& s = Script().steps[static_cast<size_t>(index)];
  host::Runtime& rt = GetRuntime();
  // The first kind of condition present decides, in the order data, ui, button, tap, duration, and
  // the later ones are not looked at. The step's `done` flag finishes it whichever kind applies.
  // Automatic play has no part in a data condition.
  if (s.dataCondition && GameManager::instance) {
    if (s.done) return true;
    const FactoryCondition& c = *s.dataCondition;
    records::FieldValue value = GameManager::instance->GetValueByField(c.field);
    return TutorialConfig::CompareObjects(value, c.value) == c.compair;
  }
  if (s.ui) {
    host::SceneObject* o = rt.Find(s.ui->path);
    bool met;
    // A popup that is already closing does not count as shown, even while its object is still
    // active. For the opposite condition a missing object counts as hidden.
    if (s.ui->enabled) {
      auto* popup = o ? o->GetComponent<PopupBase>() : nullptr;
      met = o && o->ActiveInHierarchy() && (!popup || !popup->destroyed);
    } else {
      met = !o || !o->ActiveInHierarchy();
    }
    // `met` was worked out before the click, so what the click opens or closes is seen at the next
    // check. After it only `met` and the script's step are read, as the runner may be gone.
    if (IsAutoFinish()) CheckAutoFinishClickAction();
    return met || s.done;
  }
  if (s.button) {
    host::SceneObject* o = rt.Find(s.button->path);
    auto* b = o ? o->GetComponent<widgets::Button>() : nullptr;
    // Waiting for an enabled button is also satisfied when the button is hidden. A missing button
    // satisfies neither condition, so the step waits for it to appear.
    bool met = s.button->isEnabled ? (b && (b->isEnabled || !o->ActiveInHierarchy())) : (b && !b->isEnabled);
    if (IsAutoFinish()) CheckAutoFinishClickAction();
    return met || s.done;
  }
  if (s.tapToGo) {
    if (IsAutoFinish()) {
      tapped_ = true;
      autoFinishCheckTime = rt.GetTime().time;
    }
    return tapped_ || s.done;
  }
  // A step with no condition and no duration ends only through its `done` flag.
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
  // A step without a hand also loses the mask and the overlay. The empty handTarget makes
  // UpdateTutorial put the runner at the origin.
  if (!hand || !hand->ActiveSelf() || !s.hand) {
    handTarget.Reset();
    if (m) m->SetActive(false);
    if (overlay) overlay->Object().SetActive(false);
    return;
  }
  // The path is resolved anew on each call, so a target that was replaced by another object at the
  // same path is followed. While nothing is found, the hole stays closed.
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
  // Viewport coordinates are fractions of the view, so they carry over between cameras of
  // different size and place: an object in the middle of the battle view lands in the middle of
  // the interface view.
  host::Vec3 v = main->WorldToViewport(p);
  return cameras[1]->ViewportToWorld({v.x, v.y, 0});
}

void TutorialManager::SetColliderSize(host::Vec2 size) {
  if (boxes.size() < 4) return;
  // Only the centres move; each blocker keeps its size and its position along the other axis. For
  // a 300 by 200 hole, a top blocker 1000 high gets its centre at 100 + 500 = 600, so its lower
  // edge lies at 100, the hole's upper edge. The blockers must be large enough to cover the screen
  // from there outwards.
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
  // Opposite corners in world space; the minimum and maximum below keep the rectangle in order if
  // the runner's rotation swaps them.
  host::Vec3 a = Object().TransformPoint({-h.x, -h.y, 0});
  host::Vec3 b = Object().TransformPoint({h.x, h.y, 0});
  overlay->SetHole(
      {{std::min(a.x, b.x), std::min(a.y, b.y), a.z}, {std::max(a.x, b.x), std::max(a.y, b.y), a.z}});
  // What the caption talks about stays readable: bright, though it takes no touch.
  overlay->lit.clear();
  for (const std::string& path : s.lit) {
    host::SceneObject* o = FindLogged(path);
    if (!o) continue;
    // Starts inside out, so the first widget sets all four sides. An object without widgets leaves
    // it inside out, and the width test below drops it.
    widgets::WorldRect r{{INFINITY, INFINITY, a.z}, {-INFINITY, -INFINITY, a.z}};
    for (const widgets::Widget* w : o->GetComponentsInChildren<widgets::Widget>(false)) {
      widgets::WorldRect wr = w->GetWorldRect();
      r.min = {std::min(r.min.x, wr.min.x), std::min(r.min.y, wr.min.y), a.z};
      r.max = {std::max(r.max.x, wr.max.x), std::max(r.max.y, wr.max.y), a.z};
    }
    if (r.min.x < r.max.x) overlay->lit.push_back(r);
  }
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

// ---- what the player is to watch -------------------------------------------------------------

const host::Camera* TutorialManager::InterfaceCamera() const {
  auto cameras = GetRuntime().Cameras();
  return cameras.size() >= 2 ? cameras[1] : nullptr;
}

void TutorialManager::FocusOn(const host::SceneObject& t, const TutorialStepConfig& s) {
  GameManager* gm = GameManager::instance.Get();
  host::Runtime& rt = GetRuntime();
  host::Camera* main = rt.MainCamera();
  const host::Camera* ui = InterfaceCamera();
  if (!gm) return;
  // Without both cameras the margins cannot be turned into pixels, so the camera goes to the
  // target alone and the fight is not framed.
  if (!main || !ui) {
    gm->TweenCameraFocusToPoint(t.Position(), GetFocusCamSize(s));
    return;
  }
  // The margins are interface units; the framing works in pixels.
  const float pixels = std::abs(ui->WorldToScreen(Object().TransformPoint({0, 1, 0})).y -
                                ui->WorldToScreen(Object().TransformPoint({0, 0, 0})).y);
  // If one unit spans 1.5 pixels, a margin of 100 units keeps 150 pixels clear.
  ViewMargins m{viewMargins.left * pixels, viewMargins.right * pixels, viewMargins.bottom * pixels,
                viewMargins.top * pixels};
  // Sizes are the designer's for a landscape window; the controller widens them for a narrow one.
  const float zoom = NarrowWindowZoom(rt.Screen());
  // The framing needs the size the camera will really have, so the zoom is multiplied in before
  // and divided out after. With a zoom of 1.5 a step's size of 6 is framed as 9; if the fight
  // needs 12, the controller is given 8 and widens it to 12 again.
  Focus f = FrameFocus(*main, rt.Screen(), t.Position(), GetFocusCamSize(s) * zoom, FightPoints(rt), m);
  gm->TweenCameraFocusToPoint(f.point, f.size / zoom);
}

void TutorialManager::PlaceCaption() {
  widgets::Label* label = desc.Get(Object());
  const host::Camera* ui = InterfaceCamera();
  const host::Camera* main = GetRuntime().MainCamera();
  if (!label || !label->Object().ActiveInHierarchy() || !ui || !main || captionPlaces.empty()) return;
  auto* anchor = label->Object().GetComponent<widgets::Anchor>();
  if (!anchor) return;
  // All rectangles compared here are in screen pixels, because the units are seen through the
  // battle camera and the caption through the interface camera.
  std::vector<widgets::WorldRect> watch = UnitsOnScreen(GetRuntime(), *main);
  if (widgets::HoleMask* overlay = blackTexture.Get(Object()); overlay && overlay->hasHole) {
    widgets::WorldRect hole = overlay->PaddedHole();
    watch.push_back({ui->WorldToScreen(hole.min), ui->WorldToScreen(hole.max)});
  }
  if (host::SceneObject* ht = handTarget.Get(); ht && ht->Layer() == host::Layers::UI)
    watch.push_back(DrawnRect(*ht, *ui));
  // Counts the watched rectangles a place would cover by really moving the caption there and
  // measuring it. The anchor is left at the place tried last, so the chosen one has to be applied
  // again at the end.
  auto covered = [&](size_t i) {
    anchor->side = captionPlaces[i].side;
    anchor->offset = captionPlaces[i].offset;
    anchor->Apply();
    widgets::WorldRect at = DrawnRect(label->Object(), *ui);
    return static_cast<int>(std::count_if(watch.begin(), watch.end(),
                                          [&](const widgets::WorldRect& w) { return Overlaps(at, w); }));
  };
  if (captionPlace_ >= captionPlaces.size()) captionPlace_ = 0;
  const int here = covered(captionPlace_);
  size_t best = captionPlace_;
  int least = here;
  // Only a strictly smaller count wins, so on a tie the caption stays where it is, and among
  // equally good others the earlier one in the list is taken. A place that covers nothing is kept
  // without trying the rest.
  for (size_t i = 0; i < captionPlaces.size() && least > 0; ++i) {
    if (i == captionPlace_) continue;
    if (int c = covered(i); c < least) {
      least = c;
      best = i;
    }
  }
  // It moves once another place has stayed better for a moment, not at every step a unit takes.
  const double now = GetRuntime().GetTime().unscaledTime;
  // -1 means that no better place is waiting. If one turns up at 10.0 seconds, the caption moves
  // on the first tick from 10.3 on, to whichever place is best then; a single tick in which the
  // current place is best again restarts the wait.
  if (best == captionPlace_) {
    betterSince_ = -1;
  } else if (betterSince_ < 0) {
    betterSince_ = now;
  } else if (now - betterSince_ >= CAPTION_SETTLE) {
    captionPlace_ = best;
    betterSince_ = -1;
  }
  anchor->side = captionPlaces[captionPlace_].side;
  anchor->offset = captionPlaces[captionPlace_].offset;
  anchor->Apply();
}

void TutorialManager::PulseColumn() {
  host::SceneObject* ht = handTarget.Get();
  HexColumn* column = ht ? ht->GetComponent<HexColumn>() : nullptr;
  // When the hand moves to another column or to none, the old column gets its tint back before the
  // new one's colour is read.
  if (column != pulsing_.Get()) StopPulse();
  if (!column || column->materials.empty() || !column->materials.front()) return;
  const host::Color now = column->materials.front()->material.color;
  // The controller tinted it again since (a unit type chosen): that is its tint now.
  if (!pulsing_ || now != pulseShown_) pulseBase_ = now;
  pulsing_ = host::Ref<HexColumn>(column);
  const double t = GetRuntime().GetTime().unscaledTime;
  // Runs smoothly from 0 to 1 and back in one period: with a period of 1 second it is 0 at 0, 0.5
  // at 0.25 and 1 at 0.5. The lower limit of 0.1 keeps a period of zero from dividing by zero.
  const float w =
      0.5f - 0.5f * std::cos(static_cast<float>(2 * std::numbers::pi * t / std::max(pulsePeriod, 0.1f)));
  // The gain may push the channels above 1: white with a gain of 1.5 peaks at 1.5. Alpha stays
  // that of the tint.
  const host::Color peak{pulseColor.r * pulseGain, pulseColor.g * pulseGain, pulseColor.b * pulseGain,
                         pulseBase_.a};
  pulseShown_ = {std::lerp(pulseBase_.r, peak.r, w), std::lerp(pulseBase_.g, peak.g, w),
                 std::lerp(pulseBase_.b, peak.b, w), pulseBase_.a};
  // The next tick compares the material's colour with pulseShown_ exactly. If the two differed,
  // the pulse would take its own colour for a new tint and drift away from the real one.
  column->SetColor(pulseShown_);
}

void TutorialManager::StopPulse() {
  HexColumn* column = pulsing_.Get();
  // Cleared before the early return, so a column that is gone is forgotten too and a second call
  // does nothing.
  pulsing_.Reset();
  if (!column || column->materials.empty() || !column->materials.front()) return;
  // Only when the pulse's colour is still on: a tint the controller set since stays.
  if (column->materials.front()->material.color == pulseShown_) column->SetColor(pulseBase_);
}

void TutorialManager::WatchForTap(const TutorialStepConfig& s) {
  if (!s.tapToGo) return;
  const host::InputSnapshot& in = GetRuntime().Input();
  const double shown = GetRuntime().GetTime().unscaledTime - stepShownAt_;
  // A press of the tap that finished the step before does not count: its release comes first.
  if (in.pointerDown && shown >= TAP_AFTER) pressSeen_ = true;
  // The press is tested first, so a press and release in the same snapshot count as a tap. The
  // flag stays set until SetTutorialIndex clears it for the next step.
  if (in.pointerUp && pressSeen_) tapped_ = true;
}

// ---- automatic play --------------------------------------------------------------------------

bool TutorialManager::IsAutoFinish() const {
  // An autoFinishIndex of 3 plays steps 0, 1 and 2. The interval runs on game time, so no
  // automatic click comes while the game is stopped.
  return index < autoFinishIndex && GetRuntime().GetTime().time > autoFinishCheckTime + AUTO_FINISH_INTERVAL;
}

void TutorialManager::UpdateAutoFinishCheckTime() {
  autoFinishCheckTime = GetRuntime().GetTime().time;
}

void TutorialManager::CheckAutoFinishClickAction() {
  host::SceneObject* o = handTarget.Get();
  // The timer restarts only after a click was sent, so a target that is still hidden is tried
  // again on the next tick without waiting out another interval.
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
  // Paths are searched again on each tick, so the list keeps a missing one from filling the log.
  // It starts afresh with each new step, and a path still missing there is reported again under
  // that step's number.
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
