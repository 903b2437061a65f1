// The battle controller of a level: reads the level's record, runs placement, gathers the units
// into two teams on Start, hands out unit turns fastest first, drops the dead, decides the winner
// and opens the end-of-battle popup. It also answers the units' questions about targets,
// neighbourhoods and safe columns. One per level, so it has no copies.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/battle/Team.h"
#include "game/battle/TeamEnum.h"
#include "game/levels/LevelManager.h"
#include "game/ui/PopupNames.h"
#include "platform/host/Behaviour.h"
#include "platform/host/Event.h"
#include "platform/host/Math.h"
#include "platform/host/Templates.h"
#include "platform/records/Describe.h"
#include "platform/touch/TouchInputController.h"

namespace records {
struct FieldValue;
}

namespace game {

class HexagonMap;
class HexColumn;
class Unit;

class GameManager : public host::Behaviour {
 public:
  static constexpr float UNIT_POS_Y = 0.5f;

  std::vector<host::Color> columnColors;  // [0] free and droppable, [1] anything else
  host::Ref<touch::TouchInputController> touchInputController;
  static host::Ref<GameManager> instance;
  host::TemplateRef uiRootPref;
  host::TemplateRef unitPref;
  host::Ref<HexagonMap> map;
  std::map<TeamEnum, Team> teams;  // walked in the order the teams were added, see teamOrder
  int turn = 0;
  TeamEnum teamTurn = TeamEnum::None;

 private:
  bool dragging = false;

 public:
  int money = 0;
  int spawningUnit = -1;
  host::Ref<Unit> selectedUnit;

 private:
  bool started = false;

 public:
  std::vector<std::string> unitNames;
  std::vector<host::Ref<Unit>> units;

  // Sandbox battles: nothing is paid (every type is affordable, Start always open), taps place
  // and select for `placingTeam`, and the battle's end opens `endPopup`.
  bool freePlacement = false;
  TeamEnum placingTeam = TeamEnum::Ally;
  std::string endPopup = POPUP_GAME_END;

  static host::Event<Unit*> OnUnitSpawned;
  static host::Event<Unit*> OnUnitDespawned;
  static host::Event<Unit*, int> OnUnitTakeDamage;
  static host::Event<> OnMoneyChanged;
  static host::Event<> OnGameStarted;
  static host::Event<> OnLevelLoaded;
  static host::Event<> OnUnitSelected;
  // A tap during placement on an enemy, or on the column it stands on: the battle screen shows
  // what the unit is. Selection refuses enemies, so this is all such a tap does.
  static host::Event<Unit*> OnEnemyTapped;

  // ---- turn cycle ----
  void StartGame();
  void BeginTurn();
  void SortTeamBySpeed(Team& team);
  void OnUnitEndTurn(Unit& unit);
  void RemoveUnit(Unit& unit);
  void RemoveUnitTurn(Unit& unit);
  bool IsUnitHasTurn(const Unit& unit) const;
  Team& GetUnitTeam(const Unit& unit);
  void UnitTakeDamage(Unit& unit, int damage);
  void AddMapBlock(int column);
  void RemoveMapBlock(int column);
  host::Vec3 GetColumnPosition(int column) const;
  host::Vec3 GetUnitPosition(int column) const;

  // ---- placement ----
  void SetSpawningUnit(int index);
  Unit* SpawnUnit(int index, int column);
  void RecallUnit();
  void SetSelectUnit(Unit* unit);
  bool CheckEnoughMoneyForUnit(int unitIndex) const;
  bool CheckEnoughMoneyForAnyUnit() const;
  void TweenCameraFocusToPoint(host::Vec3 pos1, float zoomSize);

  // The keys' column cursor during placement: it stands on one of CursorColumns (the free
  // columns of the player's side and those of the player's own units), shown by a dashed yellow
  // ring; -1 hides it. Using it places the armed type there, or selects the unit standing there.
  std::vector<int> CursorColumns() const;
  int FieldCursor() const { return cursorColumn_; }
  void SetFieldCursor(int column);
  void UseFieldCursor();
  // Clear: recalls every placed unit for its full cost. Nothing once the battle runs.
  void RecallAllUnits();
  // Places `army` as if the player bought it, in its order: each unit whose type is on sale,
  // whose column is free and whose cost the budget still covers (a level changed since may
  // refuse some). Leaves nothing selected and no type armed.
  void PlaceArmy(const std::vector<KeptUnit>& army);
  // The army to field again on Play again: as it stood at Start, or as placed so far.
  std::vector<KeptUnit> ArmyToKeep() const;

  // ---- queries of the units ----
  void FindTargetForUnit(Unit& unit, int range);
  int GetToalEnemyDistance(TeamEnum team, int pos);
  bool HasEnemyAround(const Unit& unit, int range);
  std::vector<Unit*> GetAllUnitsAround(const Unit& unit, int range);
  int GetSafestPosition(const Unit& unit);

  // ---- game-state lookup ----
  // The value at a "/" path of public fields from this controller ("money", "units/Count",
  // "units/0/hp"). Throws FieldPathError for a path that cannot be walked.
  records::FieldValue GetValueByField(std::string_view fieldPath);

  // The public fields, by name, for the lookup.
  template <class V>
  void describe(V& v) {
    v("columnColors", columnColors);
    v("touchInputController", touchInputController);
    v("instance", records::Static<host::Ref<GameManager>>{instance});
    v("uiRootPref", uiRootPref);
    v("unitPref", unitPref);
    v("map", map);
    v("teams", teams);
    v("turn", turn);
    v("teamTurn", teamTurn);
    v("money", money);
    v("spawningUnit", spawningUnit);
    v("selectedUnit", selectedUnit);
    v("unitNames", unitNames);
    v("units", units);
    v("freePlacement", freePlacement);
    v("placingTeam", placingTeam);
    v("endPopup", endPopup);
  }

  // ---- state ----
  bool Started() const { return started; }
  // The battle has ended: a team was emptied, or no unit could act for a whole turn.
  bool Over() const { return over_; }
  bool Won() const { return won_; }
  bool Stalemate() const { return stalemate_; }
  int Level() const { return level_; }
  const std::vector<TeamEnum>& TeamOrder() const { return teamOrder_; }
  // The unit types each side fielded when the battle began, in acting order; empty before.
  std::vector<std::string> Fielded(TeamEnum team) const;
  // The units of a side still standing once the battle has begun; 0 before.
  int Survivors(TeamEnum team) const;
  // The share of a side's starting health its survivors still have (0 to 1), as the solver
  // measures a par: the fielded types' configured hp against the survivors' hp; 0 before.
  double HealthLeft(TeamEnum team) const;
  // Game seconds from the battle's start to its end (or to now while it runs); 0 before.
  double BattleSeconds() const;
  // The stars the ended battle earned against the level's par (game/levels/Stars.h); 0 before.
  int Stars() const { return stars_; }
  // The level's best stars before this battle (0 for a level not won before), and whether this
  // win beat them; kept in the campaign record the moment the battle is won (a loss is counted
  // there too).
  int BestStarsBefore() const { return bestBefore_; }
  bool NewBest() const { return won_ && stars_ > bestBefore_; }
  // The coins this win added for stars the level had not given before (Stars.h); 0 otherwise.
  int CoinsEarned() const { return coinsEarned_; }
  // The units among this object's active descendants, in hierarchy order.
  std::vector<Unit*> UnitsInScene() const;
  // A unit's object is going: drop it now as the next check would, so no team keeps a unit
  // that no longer exists.
  void ForgetUnit(Unit& unit);

  // How many unit turns may hand over to the next one within one call chain before the rest
  // of the chain goes on in the next frame.
  static constexpr int kMaxTurnChain = 16;

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnTick() override;
  bool TickWaits() const override;
  void OnDestroyed() override;

  // Debug builds: the longest a unit turn may last before it counts as one that never ends.
  static constexpr double kTurnBoundSeconds = 600;

 private:
  host::Routine SetUpBattle();
  host::Routine ShowPopupEndGame(bool win);
  host::Routine HandOverNextFrame();
  // Play again's army, once the level's own units stand on their columns.
  host::Routine PlaceKeptArmy(std::vector<KeptUnit> army);
  std::vector<KeptUnit> PlacedArmy() const;
  void StartUnitTurn();
  bool UpdateTeamTurn();
  bool CheckResult();
  TeamEnum GetEnemyTeam(TeamEnum myTeam) const { return OpposingTeam(myTeam); }
  void OnDragStart(host::Vec3 pos, bool isLongTap);
  void HandleTaps();
  void TapBattlefield(host::Vec2 screen);
  // The enemy standing on `column` during a level's placement; none otherwise (and in a sandbox,
  // where a tap on the other side's unit is a placement matter).
  Unit* EnemyOn(int column) const;
  void InspectEnemy(Unit* unit);
  void UpdateDropableColumns();
  void UpdateColumnDropableStatus(HexColumn& column);
  void EndBattle(bool win);
  void KeepBest();

  host::Subscription<host::Vec3, bool> dragStartSubscription_;
  int cursorColumn_ = -1;
  host::Ref<host::SceneObject> cursorMark_;
  bool pressOnInterface_ = false;    // the press now down began on the interface
  long dragStartFrame_ = -1;         // a drag (or pinch) began in this frame: not undone by its press
  std::vector<TeamEnum> teamOrder_;  // the order in which teams were added
  std::vector<KeptUnit> startArmy_;  // the player's army as Start found it
  std::map<TeamEnum, std::vector<std::string>> fielded_;  // each side's types as the battle began
  std::map<TeamEnum, long> startHp_;                      // each side's configured hp as it began
  double startTime_ = -1;                                 // game time the battle began; -1 before
  double endTime_ = -1;                                   // game time it ended; -1 while it runs
  int stars_ = 0;
  int bestBefore_ = 0;
  int coinsEarned_ = 0;
  int level_ = -1;
  bool over_ = false;
  bool won_ = false;
  bool stalemate_ = false;
  int chainDepth_ = 0;
  long unitTurnStartFrame_ = 0;
  bool turnTookTime_ = false;
#if SKIRMISH_DEBUG_CHECKS
  host::Ref<Unit> actingUnit_;  // the unit whose turn runs now
  double actingSince_ = 0;
#endif
};

}  // namespace game
