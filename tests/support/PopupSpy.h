// An interface manager built in code, with templates for the named popups that record how they
// were opened: for tests of code that opens popups (the battle controller, the level manager)
// without the real interface.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/GUIManager.h"
#include "platform/host/Runtime.h"

namespace testsupport {

class PopupSpy {
 public:
  struct Opened {
    std::string name;
    game::PopupArgs args;
    host::Ref<game::PopupBase> popup;
  };

  PopupSpy(host::Runtime& rt, const std::vector<std::string>& names) {
    for (const std::string& name : names)
      rt.GetTemplates().Register("Popups/" + name, [](host::SceneObject& o) { o.AddComponent<Recorder>(); });
    auto root = rt.CreateObject("UIRoot");
    root->KeepAcrossScenes();
    auto container = rt.CreateObject("PopupContainer", root.Get());
    manager_ = host::Ref<game::GUIManager>(&root->AddComponent<game::GUIManager>());
    manager_->popUpContainer.Set(container.Get());
    created_ = std::make_unique<
        host::Subscription<game::PopupBase*>>(manager_->OnPopupCreated, [this](game::PopupBase* p) {
      opened.push_back({p->Object().Name(), static_cast<Recorder*>(p)->args, host::Ref<game::PopupBase>(p)});
      if (onOpened) onOpened(opened.back());
    });
  }

  // Opened popups that are dismissed (or gone).
  int Dismissed() const {
    int n = 0;
    for (const Opened& o : opened) n += !o.popup || o.popup->destroyed;
    return n;
  }
  game::GUIManager& Manager() { return *manager_; }

  std::vector<Opened> opened;
  std::function<void(const Opened&)> onOpened;  // a stand-in for what the player picks

 private:
  class Recorder : public game::PopupBase {
   public:
    game::PopupArgs args;
    void OnCreate(const game::PopupArgs& a) override { args = a; }
  };
  host::Ref<game::GUIManager> manager_;
  std::unique_ptr<host::Subscription<game::PopupBase*>> created_;
};

}  // namespace testsupport
