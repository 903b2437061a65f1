// The page's address asks for the level editor, and which level it opens.
#include <gtest/gtest.h>

#include "app/web/EditorPage.h"

namespace {

// Only the key "edit" opens the editor; "editor=3" merely begins alike. A bad value still opens
// it, with an error set and a fallback in use: "edit=3x" gives level 1, and "edit=new&rings=16"
// gives 4 rings. A new level is reported as level 0, so its rings count instead.
TEST(EditorPageTest, TheAddressSaysWhichLevelTheEditorOpens) {
  struct Case {
    const char* query;
    bool editor;
    int level;
    int rings;
    bool error;
  };
  const Case cases[] = {
      {"", false, 0, 0, false},
      {"?level=3", false, 0, 0, false},
      {"?editor=3", false, 0, 0, false},
      {"?edit", true, 1, 0, false},
      {"?edit=", true, 1, 0, false},
      {"?edit=12", true, 12, 0, false},
      {"?lang=de&edit=2", true, 2, 0, false},
      {"?edit=new", true, 0, 4, false},
      {"?edit=new&rings=6", true, 0, 6, false},
      {"?rings=2&edit=new", true, 0, 2, false},
      {"?edit=0", true, 1, 0, true},
      {"?edit=201", true, 1, 0, true},
      {"?edit=3x", true, 1, 0, true},
      {"?edit=-1", true, 1, 0, true},
      {"?edit=../3", true, 1, 0, true},
      {"?edit=new&rings=16", true, 0, 4, true},
      {"?edit=new&rings=", true, 0, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const std::optional<app::EditorPage> page = app::EditorAsked(c.query);
    ASSERT_EQ(page.has_value(), c.editor);
    // With no page there is nothing more to compare, and reading through the empty optional would
    // be undefined.
    if (!page) continue;
    EXPECT_EQ(page->level, c.level);
    EXPECT_EQ(page->rings, c.rings);
    EXPECT_EQ(!page->error.empty(), c.error) << page->error;
  }
}

}  // namespace
