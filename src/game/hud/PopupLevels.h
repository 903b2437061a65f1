// The level map: every level of the campaign as a node on a winding road, its number and the
// stars earned on it, the level being played ringed, the levels beyond the level reached locked
// (a tap on one says so for a moment). A tap on an open node plays that level on an empty field;
// the level reached never drops. The nodes come in pages of as many as `places` holds, with
// previous and next page buttons and a sideways swipe; the map opens on the current level's
// page. The header shows the coin balance, the streak of daily challenges beside it and, on
// every page, the daily challenge: today's date and the stars earned on it today. Close, the back key
// (Escape) and a tap beside the window go back to the battle, which stands still while the map is open.
#pragma once

#include <optional>
#include <vector>

#include "game/ui/PopupBase.h"
#include "game/ui/PopupNames.h"
#include "platform/host/Math.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"

namespace game {

class GameManager;
class UILevelNode;

class PopupLevels : public PopupBase {
 public:
  static constexpr const char* CLASS_NAME = POPUP_LEVELS;

  // A page's nodes: the container's first child is the node template, copied once per place.
  widgets::Link<host::SceneObject> nodes;
  std::vector<host::Vec2> places;  // where a page's nodes stand, in level order
  // The road between consecutive nodes: straight pieces (a bend where two nodes stand apart
  // both ways), copies of the container's first child.
  widgets::Link<host::SceneObject> road;
  float roadWidth = 18;
  host::Color roadColor = host::Color::White();
  host::Color roadLockedColor = host::Color::White();  // the road on to a locked level

  widgets::Link<widgets::Label> coinLbl;
  widgets::Link<widgets::Label> streakLbl;
  widgets::Link<widgets::Button> dailyBtn;
  widgets::Link<widgets::Label> dailyDateLbl;
  widgets::Link<host::SceneObject> dailyStars;  // the slots are its children
  host::Color starEmptyColor = host::Color::White();
  widgets::Link<widgets::Label> pageLbl;
  widgets::Link<widgets::Button> prevBtn;
  widgets::Link<widgets::Button> nextBtn;
  widgets::Link<widgets::Label> note;  // why a locked level does not open
  float noteSeconds = 2.5f;            // how long it shows, in real seconds
  float swipeUnits = 90;               // how far a press must slide sideways to turn the page

  void OnCreate(const PopupArgs& args) override;
  void OnDismiss() override;
  void OnLevelNodeClick();
  void OnLockedNodeClick();
  void OnDailyBtnClick();
  void OnPrevPageBtnClick();
  void OnNextPageBtnClick();
  void OnCloseBtnClick();

  // Shows page `page` (0-based, clamped to the pages there are).
  void ShowPage(int page);
  int Page() const { return page_; }
  int PageCount() const;
  int PerPage() const { return places.empty() ? 1 : static_cast<int>(places.size()); }
  bool NoteShown() const { return noteFor_ >= 0; }

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<PopupLevels>(*this); }

  template <class V>
  void describe(V& v) {
    PopupBase::describe(v);
    v("nodes", nodes);
    v("places", places);
    v("road", road);
    v("roadWidth", roadWidth);
    v("roadColor", roadColor);
    v("roadLockedColor", roadLockedColor);
    v("coinLbl", coinLbl);
    v("streakLbl", streakLbl);
    v("dailyBtn", dailyBtn);
    v("dailyDateLbl", dailyDateLbl);
    v("dailyStars", dailyStars);
    v("starEmptyColor", starEmptyColor);
    v("pageLbl", pageLbl);
    v("prevBtn", prevBtn);
    v("nextBtn", nextBtn);
    v("note", note);
    v("noteSeconds", noteSeconds);
    v("swipeUnits", swipeUnits);
  }

 protected:
  void OnCreated() override;
  void OnTick() override;
  void OnDestroyed() override;

 private:
  UILevelNode* ClickedNode() const;
  // True when the press that ends now slid far enough to be a swipe rather than a tap.
  bool Slid() const;
  void ShowNote(int lockedLevel);
  void LayRoad(int first, int count, int reached);
  void ShowDaily();

  int page_ = 0;
  float noteFor_ = -1;                   // real seconds the note has shown; < 0: hidden
  std::optional<host::Vec2> pressedAt_;  // where the press now down began (screen pixels)
  host::Ref<GameManager> held_;          // the battle it holds
};

}  // namespace game
