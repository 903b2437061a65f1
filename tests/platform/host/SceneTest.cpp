// Scenes by build index: asynchronous loads, survivors, completion.
#include <gtest/gtest.h>

#include "platform/host/Log.h"
#include "platform/host/Runtime.h"
#include "support/HostFixture.h"

namespace {

using host::Ref;
using host::SceneObject;

// Loads small scenes into a runtime and checks which objects are there before and after. A scene
// is a name and a function that builds its objects, and loads refer to it by the order in which it
// was added. An asynchronous load returns an object at once and does its work as the driver steps
// frames, so isDone turns true only after enough steps.
class SceneTest : public testsupport::HostTest {
 protected:
  void AddScenes() {
    rt->AddScene({"boot", [](host::Runtime& r) {
                    r.CreateObject("keeper")->KeepAcrossScenes();
                    r.CreateObject("bootOnly");
                  }});
    // With boot at index 0, level0 becomes 1 and level1 becomes 2.
    for (const char* name : {"level0", "level1"})
      rt->AddScene({name, [name](host::Runtime& r) {
                      auto root = r.CreateObject(name);
                      r.CreateObject("child", root.Get());
                    }});
  }
};

TEST_F(SceneTest, LoadReplacesEverythingButTheSurvivors) {
  AddScenes();
  ASSERT_TRUE(rt->LoadScene(0));
  EXPECT_EQ(rt->SceneCount(), 3);
  Ref<SceneObject> keeper(rt->Find("keeper"));
  Ref<SceneObject> bootOnly(rt->Find("bootOnly"));

  auto load = rt->LoadSceneAsync(2);
  int completions = 0;
  load->OnCompleted([&](host::SceneLoad& l) {
    ++completions;
    EXPECT_TRUE(l.isDone);
  });
  EXPECT_FALSE(load->isDone);
  EXPECT_TRUE(bootOnly);
  driver->Step();
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(rt->ActiveSceneIndex(), 2);
  EXPECT_TRUE(keeper);
  EXPECT_FALSE(bootOnly);
  EXPECT_NE(rt->Find("level1/child"), nullptr);

  rt->LoadSceneAsync(1);
  driver->Step();
  EXPECT_EQ(rt->Find("level1"), nullptr);
  EXPECT_NE(rt->Find("level0"), nullptr);
  EXPECT_TRUE(keeper);
}

TEST_F(SceneTest, MinimumLoadTimeStretchesTheLoad) {
  auto o = Options();
  o.minimumSceneLoadSeconds = 3;
  Restart(o);
  AddScenes();
  rt->LoadScene(0);
  driver->SetDt(0.5f);
  auto load = rt->LoadSceneAsync(1);
  // Five frames of 0.5 s make 2.5 s, short of the 3 s minimum; the sixth reaches it.
  driver->StepFrames(5);
  EXPECT_FALSE(load->isDone);
  driver->Step();
  EXPECT_TRUE(load->isDone);
}

TEST_F(SceneTest, MissingSceneFailsWithoutReplacingAnything) {
  AddScenes();
  rt->LoadScene(0);
  host::LogCapture log;
  // Only 0 to 2 exist here; the load still ends, with failed set, so a caller waiting for isDone
  // does not hang.
  auto load = rt->LoadSceneAsync(7);
  driver->Step();
  EXPECT_TRUE(load->isDone);
  EXPECT_TRUE(load->failed);
  EXPECT_NE(rt->Find("bootOnly"), nullptr);
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"scene 7 is not in the build"}));
}

TEST_F(SceneTest, SceneObjectsWakeAfterTheWholeSceneIsBuilt) {
  // A behaviour of the first object finds the last object when it is created.
  struct Finder : host::Behaviour {
    bool found = false;
    void OnCreated() override { found = GetRuntime().Find("last") != nullptr; }
  };
  Ref<Finder> finder;
  rt->AddScene({"s", [&](host::Runtime& r) {
                  // The object "last" does not exist yet, so found becomes true only if OnCreated
                  // is held back until it has been made.
                  finder = Ref<Finder>(&r.CreateObject("first")->AddComponent<Finder>());
                  r.CreateObject("last");
                }});
  rt->LoadScene(0);
  ASSERT_TRUE(finder);
  EXPECT_TRUE(finder->found);
}

}  // namespace
