// The interface manager: one current screen, popups stacked in front of each other (and of the
// tutorial's layer) inside the part of the screen the advert strips leave free, the back key,
// pooled list items and floating widgets, world-to-interface positions, and whether a touch lands
// on the interface. It lives on the interface root, which survives scene changes, so one manager
// serves the whole run; a second one removes itself.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "game/ui/PopupArgs.h"
#include "game/ui/PopupBase.h"
#include "game/ui/ScreenBase.h"
#include "platform/host/Behaviour.h"
#include "platform/host/Camera.h"
#include "platform/host/Event.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/Link.h"
#include "platform/widgets/UIRoot.h"

namespace game {

using OnSceenActive = std::function<void(ScreenBase*)>;

class GUIManager : public host::Behaviour {
 public:
  // Kept as they were designed: the red is stored as 255 and shows clamped to full red.
  static constexpr host::Color RES_ENOUGH_COLOR{0, 0, 0, 1};
  static constexpr host::Color RES_NOT_ENOUGH_COLOR{255, 0, 0, 1};
  // Drawing order: screens at 0, the n-th popup of the container from n × POPUP_ORDER_STEP, and
  // the tutorial's layer at GUIDE_ORDER, above the screens and under every popup.
  static constexpr int POPUP_ORDER_STEP = 100;
  static constexpr int GUIDE_ORDER = POPUP_ORDER_STEP / 2;

  static host::Ref<GUIManager> instance;
  std::map<std::string, host::Ref<ScreenBase>> screens;

 private:
  std::string crScreenName;

 public:
  widgets::Link<widgets::UIRoot> uiRoot;
  widgets::Link<host::Camera> uiCamera;
  widgets::Link<host::SceneObject> popUpContainer;
  widgets::Link<host::SceneObject> ScreenContainer;
  widgets::Link<host::SceneObject> GameManagerTran;
  int activedPopupCount = 0;

 private:
  std::string defaultScreen;

 public:
  host::Event<PopupBase*> OnPopupCreated;
  host::Ref<ScreenBase> activeScreen;

  ScreenBase* SetScreen(const std::string& screenName, const OnSceenActive& onScreenActive);
  ScreenBase* GetScreen(const std::string& screen, bool isForceLoad);
  void RemoveScreen(const std::string& screenName);
  const std::string& CurrentScreenName() const { return crScreenName; }
  const std::string& DefaultScreen() const { return defaultScreen; }

  // Typed creation: the template "Popups/" + T::CLASS_NAME.
  template <class T>
  T* CreatePopup(const PopupArgs& args = {}) {
    return dynamic_cast<T*>(CreatePopupOfClass(T::CLASS_NAME, args));
  }
  // Typed creation by the class's name (PopupNames.h), for code that must not see the class.
  PopupBase* CreatePopupOfClass(const std::string& className, const PopupArgs& args = {}) {
    PopupBase* p = MakePopup(className, args, 300, 0.1f);
    if (p) OnPopupCreated.Raise(p);
    return p;
  }
  PopupBase* CreatePopup(const std::string& popupName, const PopupArgs& args = {}) {
    return MakePopup(popupName, args, 10, 0.2f);
  }
  // The template "Popups/" + name when it exists; "" otherwise.
  std::string GetPopupPref(const std::string& popupName) const;
  void OnPopupClosed(PopupBase* p);
  void ClearPopups(bool dissmis);

  template <class T>
  T* CreateGridViewItem(int index, widgets::Grid& grid) {
    return ItemAt<T>(index, grid.Object());
  }
  template <class T>
  T* CreateTableViewItem(int index, widgets::Table& table) {
    return ItemAt<T>(index, table.Object());
  }
  void ClearGridHidenChild(widgets::Grid& grid, int length);

  template <class T>
  T* GetObjectFromPool(host::SceneObject& container) {
    host::SceneObject* item = FreePoolItem(container);
    if (!item) return nullptr;
    item->SetActive(true);
    return item->GetComponentInChildren<T>(true);
  }

  GUIManager() = default;
  // A copy keeps the designer's links and default screen; screens and popups are the run's own.
  GUIManager(const GUIManager& other)
      : Behaviour(other),
        uiRoot(other.uiRoot),
        uiCamera(other.uiCamera),
        popUpContainer(other.popUpContainer),
        ScreenContainer(other.ScreenContainer),
        GameManagerTran(other.GameManagerTran),
        defaultScreen(other.defaultScreen) {}
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<GUIManager>(*this); }

  // The popup (a child of the popup container) that `o` belongs to; nullptr when none.
  const host::SceneObject* PopupHolding(const host::SceneObject* o) const;
  // The sorting order of a layer that points the player at `target` (the tutorial's): under
  // every popup, or, when `target` is in a popup, just above that one and under those opened
  // after it.
  int GuideOrder(const host::SceneObject* target) const;

  host::Vec3 GetUIPosByWorldPos(host::Vec3 worldPos) const;
  bool CheckUIRaycast() const;
  void UpdateTeamColor(widgets::Label& label, std::uint16_t team);
  static void log(const std::string&) {}

  template <class V>
  void describe(V& v) {
    v("uiRoot", uiRoot);
    v("uiCamera", uiCamera);
    v("popUpContainer", popUpContainer);
    v("ScreenContainer", ScreenContainer);
    v("GameManagerTran", GameManagerTran);
    v("defaultScreen", defaultScreen);
  }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnTick() override;
  void OnDestroyed() override;

 private:
  ScreenBase* LoadScreen(const std::string& screenName);
  PopupBase* MakePopup(const std::string& popupName, const PopupArgs& args, float zStep, float fadeIn);
  host::SceneObject* FreePoolItem(host::SceneObject& container);
  host::SceneObject* GridItem(int index, host::SceneObject& grid);
  template <class T>
  T* ItemAt(int index, host::SceneObject& grid) {
    host::SceneObject* item = GridItem(index, grid);
    if (!item) return nullptr;
    item->SetActive(true);
    return item->GetComponentInChildren<T>(true);
  }
  host::SceneObject* Container(const widgets::Link<host::SceneObject>& link) const;
};

}  // namespace game
