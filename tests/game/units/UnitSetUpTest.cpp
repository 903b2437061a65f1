// A unit's first frame: its id, stats, model, weapon, horse, column and tint.
#include <gtest/gtest.h>

#include "game/battle/BattleFixture.h"
#include "game/units/CharacterArt.h"
#include "platform/host/Log.h"
#include "platform/host/MeshRenderer.h"

namespace {

using battletest::BattleTest;
using battletest::Placed;
using game::SkillType;
using game::TeamEnum;
using game::Unit;

constexpr TeamEnum A = TeamEnum::Ally;

class UnitSetUpTest : public BattleTest {
 protected:
  // Reads the colour of the first skinned renderer found under the unit's visual, which must be
  // set. A model without such a renderer yields -1 in each channel, which equals none of the
  // colours these tests expect, so a missing skin fails the comparison.
  static host::Color Skin(const Unit& u) {
    auto* skin = u.visual->GetComponentInChildren<host::SkinnedMeshRenderer>(true);
    return skin ? skin->material.color : host::Color{-1, -1, -1, -1};
  }
};

// Compares without tolerance, since the colours here are assigned and read back rather than
// calculated. The checks are non-fatal, so one call reports each channel that differs.
void ExpectColor(host::Color got, host::Color want) {
  EXPECT_EQ(got.r, want.r);
  EXPECT_EQ(got.g, want.g);
  EXPECT_EQ(got.b, want.b);
  EXPECT_EQ(got.a, want.a);
}

TEST_F(UnitSetUpTest, IdsFollowTheFirstFramesAndCountOnIntoTheNextLevel) {
  const int base = Unit::idGenerator;  // the count is the run's, not the test's
  // Load has already run the units' first frames when it returns, so the ids can be read without a
  // step, in the order of the placement list.
  Load({}, {{"Foot", 1}, {"Bowman", 2}, {"Rider", 12, A}});
  EXPECT_EQ(U(0).id - base, 1);
  EXPECT_EQ(U(1).id - base, 2);
  EXPECT_EQ(U(2).id - base, 3);
  // A bought unit gets its id on its own first frame.
  Unit* bought = Gm().SpawnUnit(0, 10);
  ASSERT_NE(bought, nullptr);
  // Zero is the id of a unit that has not had its first frame; the step below hands it the next
  // number, base + 4.
  EXPECT_EQ(bought->id, 0);
  driver->Step();
  EXPECT_EQ(bought->id - base, 4);

  // Three placed units and one bought unit have used base + 1 to base + 4, so the new level
  // continues at base + 5. U(0) now means a unit of this level, not of the one before.
  Load({}, {{"Foot", 5}, {"Foot", 6}}, 1);
  ASSERT_EQ(Units().size(), 2u);
  EXPECT_EQ(U(0).id - base, 5);
  EXPECT_EQ(U(1).id - base, 6);
}

struct WeaponCase {
  const char* type;
  const char* bone;  // the weapon bone's path in the model
  int weapon;        // the animation integer
  const char* model;
};

TEST_F(UnitSetUpTest, TheWeaponHangsUnderTheBoneOfItsKind) {
  // The bow and gun rows share WEAPON_PATH_L, so only the animation integer and the template path
  // tell those two apart.
  const WeaponCase cases[] = {
      {"Foot", Unit::WEAPON_PATH_R, 0, "Weapons/Sword"},
      {"Bowman", Unit::WEAPON_PATH_L, 1, "Weapons/Bow"},
      {"Guard", Unit::WEAPON_PATH_L, 2, "Weapons/Gun"},
  };
  for (const WeaponCase& c : cases) {
    SCOPED_TRACE(c.type);
    // Starts over for each row, Restart before SetUp, so that U(0) is this row's unit and its
    // spawn trigger can be expected exactly once.
    Restart(Options());
    SetUp();
    Load({}, {{c.type, 3}});
    Unit& u = U(0);
    // Fatal checks guard the pointers that the lines below dereference; the comparisons after them
    // are non-fatal, so one row can report several mismatches.
    ASSERT_TRUE(u.visual);
    ASSERT_NE(u.Weapon(), nullptr);
    host::SceneObject* bone = u.visual->FindChild(c.bone);
    ASSERT_NE(bone, nullptr);
    // Compares object identity: the weapon must be a direct child of that very bone, not merely
    // somewhere beneath it.
    EXPECT_EQ(u.Weapon()->Parent(), bone);
    EXPECT_EQ(u.Weapon()->TemplatePath(), c.model);
    EXPECT_EQ(u.animator->GetInteger("weapon"), c.weapon);
    EXPECT_EQ(u.animator->TriggerCount("spawn"), 1);
  }
}

TEST_F(UnitSetUpTest, OnlyCavalryRides) {
  Load({}, {{"Rider", 3}, {"Foot", 4}, {"Bowman", 5}, {"Smasher", 6}});
  Unit& rider = U(0);
  ASSERT_NE(rider.Horse(), nullptr);
  EXPECT_EQ(rider.Horse()->Parent(), &rider.Object());
  ASSERT_NE(rider.HorseAnimator(), nullptr);
  // The animator must sit on the horse object itself, so the one that drives the rider's model
  // would not pass.
  EXPECT_EQ(&rider.HorseAnimator()->Object(), rider.Horse());
  // Starts at 1 to skip the rider; indexes 1 to 3 are the foot soldier, the bowman and the
  // smasher.
  for (size_t i = 1; i < 4; ++i) {
    SCOPED_TRACE(U(i).unitName);
    EXPECT_EQ(U(i).Horse(), nullptr);
    EXPECT_EQ(U(i).HorseAnimator(), nullptr);
  }
}

TEST_F(UnitSetUpTest, AnEnemyTakesTheColumnUnderItAnAllyKeepsItsOwn) {
  // Both stand over the raised column 9; the ally was given column 5 when it was placed.
  Load({19, {{9, 2}}, {}}, {{"Foot", 9}, {"Foot", 5, A, "Units/Unit", 9}});
  EXPECT_EQ(U(0).column, 9);
  EXPECT_EQ(U(1).column, 5);
  // Two units stand over column 9, yet it counts one: the ally is counted on column 5, the column
  // it holds, wherever its object stands.
  EXPECT_EQ(Blocks(9), 1);
  EXPECT_EQ(Blocks(5), 1);
}

TEST_F(UnitSetUpTest, WhileAuthoringNoTintNorWeaponNorHorse) {
  host::RuntimeOptions authoring = Options();
  // The flag is part of the options a runtime is made from, so it is set before NewRuntime and
  // before the level is loaded.
  authoring.playing = false;
  NewRuntime(authoring);
  Load({}, {{"Rider", 3}});
  Unit& u = U(0);
  ASSERT_TRUE(u.visual);  // the model is made, and stored with the level
  EXPECT_EQ(u.Weapon(), nullptr);
  EXPECT_EQ(u.Horse(), nullptr);
  auto* skin = u.visual->GetComponentInChildren<host::SkinnedMeshRenderer>(true);
  ASSERT_NE(skin, nullptr);
  // Painted white first, so that a red tint reaching the skin would show. After SetColor both the
  // stored tint and the skin must be unchanged.
  skin->material.color = host::Color::White();
  u.SetColor(host::Color::Red());
  ExpectColor(u.Tint(), {0, 0, 0, 0});
  ExpectColor(Skin(u), host::Color::White());
}

TEST_F(UnitSetUpTest, ANewModelGetsTheCurrentTint) {
  // A model whose skin starts painted shows whether the initial tint is applied to it.
  rt->GetTemplates().Register("Characters/Painted", [](host::SceneObject& root) {
    game::BuildCharacter(root, {});
    root.GetComponent<host::SkinnedMeshRenderer>()->material.color = host::Color::White();
  });
  Load({}, {{"Foot", 3}});
  Unit& u = U(0);
  ExpectColor(u.Tint(), {0, 0, 0, 0});
  // This reference does not keep the model alive: it turns false once the object is gone, which is
  // how the test sees the old model removed.
  host::Ref<host::SceneObject> first = u.visual;

  u.LoadCharacterVisual("Painted");
  EXPECT_FALSE(first);  // the old model is gone at once
  ASSERT_TRUE(u.visual);
  EXPECT_EQ(u.visual->Name(), "Painted");
  EXPECT_EQ(&u.animator->Object(), u.visual.Get());
  // The template paints its skin white, so zeros here show that the unit's tint is written to a
  // new model even when SetColor was never called.
  ExpectColor(Skin(u), {0, 0, 0, 0});

  u.SetColor(host::Color::Red());
  ExpectColor(u.Tint(), host::Color::Red());
  ExpectColor(Skin(u), host::Color::Red());
  host::Ref<host::SceneObject> painted = u.visual;
  u.LoadCharacterVisual("Painted");  // the same name keeps the model
  EXPECT_EQ(u.visual.Get(), painted.Get());
  // A different name replaces the model. Red must carry over from the unit's own tint, because the
  // new model was never coloured directly.
  u.LoadCharacterVisual("Archer");
  EXPECT_FALSE(painted);
  ExpectColor(Skin(u), host::Color::Red());
}

TEST_F(UnitSetUpTest, HasSkillReadsTheRecordsList) {
  // Four records that differ in their skill list: key absent, empty array, null, and two entries.
  // The first three must all read as having no skills and must not break the set-up.
  Configure(R"({
    "Absent": {"speed": 1, "damage": 1, "hp": 5, "range": 0, "character": "Swordsman", "weapon": "Sword"},
    "Empty":  {"speed": 1, "damage": 1, "hp": 5, "range": 0, "character": "Swordsman", "weapon": "Sword", "skills": []},
    "Null":   {"speed": 1, "damage": 1, "hp": 5, "range": 0, "character": "Swordsman", "weapon": "Sword", "skills": null},
    "Two":    {"speed": 1, "damage": 1, "hp": 5, "range": 2, "character": "Archer", "weapon": "Bow", "skills": ["HitAndRun", "AOE"]}
  })",
            R"([{"money": 0, "units": []}])", battletest::kCombat);
  Load({}, {{"Absent", 1}, {"Empty", 2}, {"Null", 3}, {"Two", 4}});
  const SkillType all[] = {SkillType::AOE, SkillType::Cavalry, SkillType::NoMeelePenalty,
                           SkillType::RunAndHit, SkillType::HitAndRun};
  for (size_t i = 0; i < 4; ++i)
    for (SkillType s : all) {
      SCOPED_TRACE(U(i).unitName + " " + std::to_string(static_cast<int>(s)));
      // Only index 3, the record "Two", lists anything, so of the 4 x 5 = 20 checks two expect
      // true and eighteen expect false.
      bool listed = i == 3 && (s == SkillType::HitAndRun || s == SkillType::AOE);
      EXPECT_EQ(U(i).HasSkill(s), listed);
    }
}

TEST_F(UnitSetUpTest, AMissingUnitTypeStopsTheSetUpWithOneError) {
  // Stage places the units but leaves their first frame to the step below, which gives the test
  // time to prepare the first one before its set-up runs.
  Stage({}, {{"Ghost", 9}, {"Foot", 3}});
  // A model stored with the level: the set-up must neither replace it nor play "spawn" on it.
  Unit& ghost = U(0);
  // The object's name differs from its type name, so the error can be shown to carry both.
  ghost.Object().SetName("Scout");
  auto model = rt->Instantiate("Characters/Swordsman", &ghost.Object());
  model->SetName("Swordsman");
  ghost.visual = model;
  ghost.animator = host::Ref<host::Animator>(model->GetComponent<host::Animator>());
  // Created right before the step, so that the count covers only what the first frame logs.
  host::LogCapture log;
  driver->Step();

  // Fatal, because the next line reads the first entry.
  ASSERT_EQ(log.Errors().size(), 1u);
  const std::string error = log.Errors()[0];
  EXPECT_NE(error.find("Ghost"), std::string::npos) << error;
  EXPECT_NE(error.find("Scout"), std::string::npos) << error;
  EXPECT_NE(error.find("level 1"), std::string::npos) << error;
  EXPECT_EQ(ghost.visual.Get(), model.Get());
  EXPECT_EQ(ghost.Weapon(), nullptr);
  EXPECT_EQ(ghost.animator->TriggerCount("spawn"), 0);
  // The unit was placed on 9, but its column is still 0 and nothing is counted on 9: the set-up
  // stops before a column is taken.
  EXPECT_EQ(ghost.column, 0);
  EXPECT_EQ(Blocks(9), 0);
  // The unit after it sets up as usual.
  EXPECT_EQ(U(1).animator->TriggerCount("spawn"), 1);
  EXPECT_EQ(Blocks(3), 1);
}

}  // namespace

namespace {

// Counts exact name matches in the whole subtree, the given object included, by adding up the
// counts of its children recursively.
int CountNamed(const host::SceneObject& o, std::string_view name) {
  int n = o.Name() == name ? 1 : 0;
  for (host::SceneObject* c : o.Children()) n += CountNamed(*c, name);
  return n;
}

TEST_F(UnitSetUpTest, ACopyOfAPlacedUnitKeepsOneModelWeaponAndHorse) {
  Load({}, {{"Rider", 3, A}});
  Unit& rider = U(0);
  // Tinted before cloning, so that the check at the end can show the colour came across to the
  // copy.
  rider.SetColor(host::Color::Red());
  host::SceneObject& battle = *rider.Object().Parent();
  auto copyObj = rt->Clone(rider.Object(), &battle);
  ASSERT_TRUE(copyObj);
  Unit* copy = copyObj->GetComponent<Unit>();
  // Linked into its own subtree, never into the original's.
  ASSERT_TRUE(copy->visual);
  EXPECT_EQ(copy->visual->Parent(), copyObj.Get());
  EXPECT_EQ(&copy->animator->Object(), copy->visual.Get());
  EXPECT_EQ(copy->Weapon(), nullptr);  // attached on its first frame
  EXPECT_EQ(copy->id, 0);

  driver->Step();
  EXPECT_GT(copy->id, rider.id);
  EXPECT_EQ(copy->unitName, "Rider");
  EXPECT_EQ(copy->column, 3);
  // The clone's first frame runs the set-up on a subtree that already holds copied parts. A part
  // made again beside its copy would give a count of 2.
  EXPECT_EQ(CountNamed(*copyObj, "Knight"), 1);
  EXPECT_EQ(CountNamed(*copyObj, "Sword"), 1);
  EXPECT_EQ(CountNamed(*copyObj, "Horse"), 1);
  ASSERT_NE(copy->Horse(), nullptr);
  EXPECT_TRUE(copy->Horse()->IsDescendantOf(*copyObj));
  ExpectColor(Skin(*copy), host::Color::Red());
  EXPECT_EQ(copy->OnHealthChanged.Count(), 0u);
}

TEST_F(UnitSetUpTest, ACopiedColumnTintsItsOwnVisual) {
  // The renderer goes on the template's root because the checks below fetch it from the visual
  // object directly.
  rt->GetTemplates().Register("ColumnVisuals/grass", [](host::SceneObject& root) {
    root.AddComponent<host::MeshRenderer>().shape = host::Shape::HexPrism;
  });
  Load({}, {});
  game::HexColumn& column = *Map().GetColumAt(0);
  column.LoadVisual("grass");
  column.height = 2;
  driver->Step();
  auto copyObj = rt->Clone(column.Object(), column.Object().Parent());
  auto* copy = copyObj->GetComponent<game::HexColumn>();
  EXPECT_EQ(copy->height, 2);
  ASSERT_TRUE(copy->visual);
  EXPECT_EQ(copy->visual->Parent(), copyObj.Get());
  driver->Step();
  copy->SetColor(host::Color{0, 0, 1, 1});
  // One renderer gives one material. An entry still pointing at the original's visual would make
  // the list longer or send the blue to the wrong column, which the last check would catch.
  ASSERT_EQ(copy->materials.size(), 1u);
  ExpectColor(copy->visual->GetComponent<host::MeshRenderer>()->material.color, host::Color{0, 0, 1, 1});
  ExpectColor(column.visual->GetComponent<host::MeshRenderer>()->material.color, host::Color::White());
}

}  // namespace
