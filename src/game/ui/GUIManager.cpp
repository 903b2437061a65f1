/*
 * Switches between cached screens, stacks popups under one container and hands out reusable list
 * items. A screen is loaded once by name, kept in a map and then only shown or hidden, while a
 * popup is instantiated for each request and counted until it is closed or all are cleared. A
 * popup's place in its container sets its depth, and the tutorial's layer order is worked out from
 * those same panel orders. Screens and popups run their own code during these steps, so weak
 * references are checked again after such calls.
 */
#include "game/ui/GUIManager.h"

#include <algorithm>

#include "game/ui/PopupPlacement.h"
#include "platform/host/Collider.h"
#include "platform/host/Layers.h"
#include "platform/host/Log.h"
#include "platform/host/Tween.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UIInput.h"
#include "platform/widgets/Widget.h"

namespace game {

host::Ref<GUIManager> GUIManager::instance;

// ---- life ------------------------------------------------------------------------------------

void GUIManager::OnCreated() {
  // A second manager destroys its own object and leaves before it touches the shared instance,
  // screens or popups.
  if (instance) {
    GetRuntime().DestroyImmediate(Object());
    return;
  }
  instance = host::Ref<GUIManager>(this);
  // Screens left in the template never survive: every screen is loaded from its own template.
  if (host::SceneObject* container = Container(ScreenContainer))
    for (ScreenBase* s : container->GetComponentsInChildren<ScreenBase>(true))
      if (s->Alive()) GetRuntime().DestroyImmediate(s->Object());
  ClearPopups(false);
  widgets::Button::clickSound = "Sounds/button";
}

void GUIManager::OnDestroyed() {
  // Only the manager that holds the instance clears it, so the end of a duplicate leaves the first
  // one in place.
  if (instance.Get() == this) instance.Reset();
}

void GUIManager::OnFirstFrame() {
  if (!defaultScreen.empty()) SetScreen(defaultScreen, nullptr);
}

void GUIManager::OnTick() {
  // An advert strip may have come or gone, or a popup changed what it shows.
  if (host::SceneObject* container = Container(popUpContainer))
    if (widgets::UIRoot* root = widgets::UIRoot::instance.Get())
      for (host::SceneObject* popup : container->Children()) FitPopup(*popup, *root);
  const host::InputSnapshot& in = GetRuntime().Input();
  if (in.KeyDown(host::Key::Escape)) {
    ScreenBase* screen = GetScreen(crScreenName, true);
    // The back key reaches the screen only while no popup is counted as open.
    if (screen && activedPopupCount == 0) screen->OnBackBtnClick();
  }
  // Space presses the focused control while the keys' ring shows; otherwise it is the fog's.
  const widgets::UIInput* input = Object().GetComponent<widgets::UIInput>();
  const bool ring = input && input->Focus().RingShown();
  if (in.KeyDown(host::Key::Space) && !ring) GetRuntime().Settings().fog = !GetRuntime().Settings().fog;
}

host::SceneObject* GUIManager::Container(const widgets::Link<host::SceneObject>& link) const {
  return link.Get(Object());
}

// ---- screens ---------------------------------------------------------------------------------

ScreenBase* GUIManager::LoadScreen(const std::string& screenName) {
  host::SceneObject* container = Container(ScreenContainer);
  auto obj = GetRuntime().Instantiate("Screens/Screen" + screenName, container);
  if (!obj) return nullptr;
  obj->SetLocalScale(host::Vec3::One());
  ScreenBase* screen = obj->GetComponent<ScreenBase>();
  if (!screen) return nullptr;
  // The bare name replaces the template's: "Main" is loaded from Screens/ScreenMain but its object
  // is called "Main".
  obj->SetName(screenName);
  screens[screenName] = host::Ref<ScreenBase>(screen);
  // A loaded screen stays hidden until SetScreen activates it, so loading alone shows nothing.
  obj->SetActive(false);
  return screen;
}

ScreenBase* GUIManager::GetScreen(const std::string& screen, bool isForceLoad) {
  auto it = screens.find(screen);
  // An entry whose screen has been destroyed counts as missing, so it is loaded again or gives
  // nullptr.
  if (it == screens.end() || !it->second) return isForceLoad ? LoadScreen(screen) : nullptr;
  return it->second.Get();
}

// An empty name closes the current screen and opens none. Naming the current screen returns it
// without running its callbacks again.
ScreenBase* GUIManager::SetScreen(const std::string& screenName, const OnSceenActive& onScreenActive) {
  ScreenBase* screen = nullptr;
  if (!screenName.empty()) {
    screen = GetScreen(screenName, true);
    if (screenName == crScreenName) return screen;
  }
  if (!crScreenName.empty())
    if (ScreenBase* old = GetScreen(crScreenName, false)) {
      // The old screen hears of the switch while its object is still active. It may destroy itself
      // there, hence the check before it is hidden.
      old->OnDeactive();
      if (old->Alive()) old->Object().SetActive(false);
    }
  if (screen) {
    // Activation, the caller's callback and OnActive can each destroy the screen, so the reference
    // is tested between them and a dead screen ends up as nullptr.
    host::Ref<ScreenBase> alive(screen);
    screen->Object().SetActive(true);
    if (onScreenActive && alive) onScreenActive(screen);
    if (alive) screen->OnActive();
    if (!alive) screen = nullptr;
  }
  if (screen) {
    host::SceneObject* parent = screen->Object().Parent();
    widgets::Panel* p = parent ? parent->GetComponent<widgets::Panel>() : nullptr;
    if (p) p->Refresh();
    screen->panel = host::Ref<widgets::Panel>(p);
  }
  // The name and activeScreen change only after OnActive, so code called from there still sees the
  // previous screen as current.
  crScreenName = screenName;
  // Only the group named like the new screen stays active; when none matches, all are hidden.
  if (host::SceneObject* groups = Container(GameManagerTran))
    for (host::SceneObject* g : groups->Children()) g->SetActive(g->Name() == crScreenName);
  // A full collection ends each switch where the runtime has one; memory here is freed as it goes.
  activeScreen = host::Ref<ScreenBase>(screen);
  // The parent's panel comes first; the screen's own is used only when the parent has none.
  if (screen && !screen->panel)
    screen->panel = host::Ref<widgets::Panel>(screen->Object().GetComponent<widgets::Panel>());
  return screen;
}

void GUIManager::RemoveScreen(const std::string& screenName) {
  auto it = screens.find(screenName);
  if (it == screens.end() || !it->second) return;
  // The object is taken before the erase, since the iterator may not be used after it.
  host::SceneObject& o = it->second->Object();
  screens.erase(it);
  GetRuntime().DestroyImmediate(o);
}

// ---- popups ----------------------------------------------------------------------------------

std::string GUIManager::GetPopupPref(const std::string& popupName) const {
  std::string path = "Popups/" + popupName;
  return GetRuntime().GetTemplates().Has(path) ? path : std::string();
}

PopupBase* GUIManager::MakePopup(const std::string& popupName, const PopupArgs& args, float zStep,
                                 float fadeIn) {
  std::string path = GetPopupPref(popupName);
  host::SceneObject* container = Container(popUpContainer);
  if (path.empty() || !container) return nullptr;
  auto obj = GetRuntime().Instantiate(path, container);
  if (!obj) return nullptr;
  // The new popup is already in the container, so the first one has n = 1. With a zStep of 300 it
  // stands at z = -900 and the next at -1200, each in front of the last.
  const int n = container->ChildCount();
  obj->SetLocalPosition({0, 0, -static_cast<float>(n + 2) * zStep});
  obj->SetLocalScale(host::Vec3::One());
  obj->SetActive(true);

  // The backdrop takes the touches meant for whatever lies behind the popup.
  for (host::SceneObject* child : obj->Children()) {
    if (child->Name() != "BlackSprite") continue;
    auto* box = child->GetComponent<host::BoxCollider>();
    if (!box) box = &child->AddComponent<host::BoxCollider>();
    if (auto* sprite = child->GetComponent<widgets::Widget>()) {
      // The collider gets its own size below, so the widget must not fit it to the sprite.
      sprite->fitCollider = false;
      sprite->size = {3000, 4000};
    }
    box->center = {};
    box->size = {3000, 3000, 0};
    break;
  }
  for (widgets::Panel* panel : obj->GetComponentsInChildren<widgets::Panel>(true)) {
    // The template's own depths keep their order within the popup: panels at 0 and 3 become 100
    // and 103 in the first popup, 200 and 203 in the second.
    panel->depth += n * POPUP_ORDER_STEP;
    panel->sortingOrder = panel->depth;
  }

  PopupBase* popup = obj->GetComponent<PopupBase>();
  if (!popup) popup = obj->GetComponentInChildren<PopupBase>(true);
  if (!popup) {
    host::Log::Error(path + " has no popup component");
    GetRuntime().DestroyImmediate(*obj);
    return nullptr;
  }
  // The callbacks below can close the popup, so it is used after them only through this reference.
  host::Ref<PopupBase> alive(popup);
  if (popup->fadeOnShow) {
    if (auto* first = obj->GetComponentInChildren<widgets::Panel>(true)) first->alpha = 0.2f;
    auto& fade = host::TweenAlpha::Begin(*obj, fadeIn, 1);
    fade.ignoreTimeScale = true;  // popups fade in even while a tutorial step stops time
    fade.ClearOnFinished();
    // The handler is read when the fade ends, so one that OnCreate sets is still called; the
    // reference covers a popup closed during the fade.
    fade.AddOnFinished([alive] {
      if (alive && alive->OnShowFinished) alive->OnShowFinished();
    });
  } else if (popup->OnShowFinished) {
    // Without a fade this runs before OnCreate, so only a handler that is already set gets called.
    popup->OnShowFinished();
  }
  // Counted before OnCreate, so that a popup closing itself there takes the count back to where it
  // was.
  ++activedPopupCount;
  if (alive) popup->OnCreate(args);
  if (alive)
    if (widgets::UIRoot* root = widgets::UIRoot::instance.Get()) FitPopup(*obj, *root);
  // The result is nullptr when the popup has already gone, so callers must check it.
  return alive.Get();
}

// Climbs from the object until the parent is the container. A popup's root gives itself; the
// container and anything outside it give nullptr.
const host::SceneObject* GUIManager::PopupHolding(const host::SceneObject* o) const {
  const host::SceneObject* container = Container(popUpContainer);
  if (!container) return nullptr;
  for (; o; o = o->Parent())
    if (o->Parent() == container) return o;
  return nullptr;
}

// Inactive panels count too, so the layer stays above parts of the popup shown later. Panels
// sorted at 100 and 103 give 104, still under a next popup that starts at 200.
int GUIManager::GuideOrder(const host::SceneObject* target) const {
  const host::SceneObject* popup = PopupHolding(target);
  if (!popup) return GUIDE_ORDER;
  int top = 0;
  for (const widgets::Panel* panel : popup->GetComponentsInChildren<widgets::Panel>(true))
    top = std::max(top, panel->sortingOrder);
  return top + 1;
}

void GUIManager::OnPopupClosed(PopupBase*) {
  --activedPopupCount;
}

void GUIManager::ClearPopups(bool dissmis) {
  if (host::SceneObject* container = Container(popUpContainer)) {
    for (host::SceneObject* child : container->Children()) {
      // With dissmis each popup closes through its own Dismiss; otherwise its object is destroyed
      // without that call.
      if (dissmis) {
        if (auto* p = child->GetComponent<PopupBase>()) p->Dismiss();
      } else {
        GetRuntime().Destroy(*child);
      }
    }
  }
  activedPopupCount = 0;
}

// ---- items -----------------------------------------------------------------------------------

host::SceneObject* GUIManager::GridItem(int index, host::SceneObject& grid) {
  // An index past the end adds just one clone, so items must be asked for in order: with 3
  // children, index 3 and index 7 both yield the fourth child.
  if (index < grid.ChildCount()) return grid.Child(index);
  if (grid.ChildCount() == 0) {
    host::Log::Error(grid.Path() + " has no item template (its first child)");
    return nullptr;
  }
  return GetRuntime().Clone(*grid.Child(0), &grid).Get();
}

void GUIManager::ClearGridHidenChild(widgets::Grid& grid, int length) {
  host::SceneObject& o = grid.Object();
  // Items from length on are hidden rather than destroyed, so GridItem can hand them out again. A
  // negative length hides them all.
  for (int i = std::max(length, 0); i < o.ChildCount(); ++i) o.Child(i)->SetActive(false);
  grid.Reposition();
}

host::SceneObject* GUIManager::FreePoolItem(host::SceneObject& container) {
  // An inactive child is a free one, so users of the pool return an item by deactivating it. The
  // search runs from the last child.
  for (int i = container.ChildCount() - 1; i >= 0; --i)
    if (!container.Child(i)->ActiveSelf()) return container.Child(i);
  if (container.ChildCount() == 0) {
    host::Log::Error(container.Path() + " has no item template (its first child)");
    return nullptr;
  }
  // The first child serves as the template even while it is in use itself.
  return GetRuntime().Clone(*container.Child(0), &container).Get();
}

// ---- positions and touches -------------------------------------------------------------------

host::Vec3 GUIManager::GetUIPosByWorldPos(host::Vec3 worldPos) const {
  host::Camera* main = GetRuntime().MainCamera();
  GUIManager* manager = instance.Get();
  host::Camera* ui = manager ? manager->uiCamera.Get(manager->Object()) : nullptr;
  if (!main || !ui) return worldPos;
  // Both cameras share the viewport, so the point seen by the main camera is placed at the same
  // fraction under the interface camera. Its depth is dropped.
  host::Vec3 v = main->WorldToViewport(worldPos);
  return ui->ViewportToWorld({v.x, v.y, 0});
}

bool GUIManager::CheckUIRaycast() const {
  auto cameras = GetRuntime().Cameras();
  // The second camera in the list is taken as the interface's; with fewer than two, no touch
  // counts as on the interface.
  if (cameras.size() < 2) return false;
  host::Ray ray = cameras[1]->ScreenPointToRay(GetRuntime().Input().pointerPosition);
  return GetRuntime().Raycast(ray, 200, host::Layers::Mask(host::Layers::UI)).has_value();
}

void GUIManager::UpdateTeamColor(widgets::Label& label, std::uint16_t team) {
  label.color = team != 0 ? host::Color::Red() : host::Color::White();
}

}  // namespace game
