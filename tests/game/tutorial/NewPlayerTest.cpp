#include <gtest/gtest.h>

#include "game/tutorial/NewPlayerFixture.h"
#include "game/tutorial/TutorialPaths.h"

namespace tutorialtest {
namespace {

TEST_F(NewPlayerTest, EveryObjectTheScriptNamesExistsInTheInterfaceOrTheFirstLevel) {
  EXPECT_EQ(game::UnresolvedTutorialPaths(*rt, Script()), std::vector<std::string>{});
}

}  // namespace
}  // namespace tutorialtest
