// Rendered text is kept as textures: a steady frame renders nothing, a change renders only what
// changed (a colour too, but not a fade), and entries unused for a few frames go.
#include "frontend/paint/SoftwareTexture.h"
#include "frontend/support/FrontendTest.h"
#include "frontend/ui/TextCache.h"
#include "frontend/window/Offscreen.h"

namespace {

using frontend::TextCache;
using frontend::TextStyle;

class TextCacheTest : public frontendtest::FrontendTest {
 protected:
  frontend::OffscreenCanvas canvas{64, 64};
};

TEST_F(TextCacheTest, AStyleAndTextRenderOnceAndAreSharedAfter) {
  TextCache cache(canvas.Target());
  cache.NewFrame();
  const frontend::TextTexture* first = cache.Get("Start", {});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->fill, nullptr);
  EXPECT_GT(first->width, 20);
  EXPECT_EQ(first->outline, nullptr);
  EXPECT_EQ(cache.RendersThisFrame(), 1);
  EXPECT_EQ(cache.Get("Start", {}), first);
  cache.NewFrame();
  EXPECT_EQ(cache.Get("Start", {}), first);
  EXPECT_EQ(cache.RendersThisFrame(), 0);
  EXPECT_EQ(cache.Get("", {}), nullptr);
  EXPECT_EQ(cache.RendersThisFrame(), 0);
}

TEST_F(TextCacheTest, EachPartOfTheKeyMakesItsOwnEntry) {
  TextCache cache(canvas.Target());
  cache.NewFrame();
  TextStyle base;
  TextStyle bigger = base, bold = base, wrapped = base, outlined = base, right = base;
  bigger.pixelSize = 40;
  bold.bold = true;
  wrapped.wrapWidth = 30;
  outlined.outline = 2;
  right.lineAlign = frontend::LineAlign::Right;
  cache.Get("Next level", base);
  cache.Get("Next", base);
  cache.Get("Next level", bigger);
  cache.Get("Next level", bold);
  cache.Get("Next level", wrapped);
  const frontend::TextTexture* o = cache.Get("Next level", outlined);
  EXPECT_EQ(cache.Entries(), 6u);
  // One line: how lines align within it changes nothing, so it is the plain entry again.
  cache.Get("Next level", right);
  EXPECT_EQ(cache.Entries(), 6u);
  // The outline is a second texture, wider by the outline all round.
  ASSERT_NE(o->outline, nullptr);
  EXPECT_EQ(o->outlineWidth, o->width + 4);
  EXPECT_EQ(o->outlinePixels, 2);
  EXPECT_EQ(cache.RendersThisFrame(), 7);
  // Wrapped, the line is narrower than unwrapped and taller.
  const frontend::TextTexture* plain = cache.Get("Next level", base);
  const frontend::TextTexture* w = cache.Get("Next level", wrapped);
  EXPECT_LT(w->width, plain->width);
  EXPECT_GT(w->height, plain->height);
}

TEST_F(TextCacheTest, EntriesUnusedForAFewFramesAreDropped) {
  TextCache cache(canvas.Target());
  cache.NewFrame();
  cache.Get("kept", {});
  cache.Get("dropped", {});
  for (int frame = 1; frame <= TextCache::kKeepFrames; ++frame) {
    cache.NewFrame();
    cache.Get("kept", {});
  }
  // Unused for kKeepFrames frames: still there.
  EXPECT_EQ(cache.Entries(), 2u);
  cache.Get("dropped", {});
  EXPECT_EQ(cache.RendersThisFrame(), 0);
  for (int frame = 0; frame <= TextCache::kKeepFrames; ++frame) {
    cache.NewFrame();
    cache.Get("kept", {});
  }
  EXPECT_EQ(cache.Entries(), 1u);
  cache.Get("dropped", {});
  EXPECT_EQ(cache.RendersThisFrame(), 1);
}

TEST_F(TextCacheTest, ColoursArePartOfTheKeyButAlphaIsNot) {
  TextCache cache(canvas.Target());
  cache.NewFrame();
  TextStyle red, faded, green, outlined, otherOutline, plainOtherOutline;
  red.colour = {230, 20, 20, 255};
  faded = red;
  faded.colour.a = 40;  // alpha comes when drawn
  green.colour = {20, 230, 20, 255};
  outlined = red;
  outlined.outline = 2;
  otherOutline = outlined;
  otherOutline.outlineColour = {255, 255, 0, 255};
  plainOtherOutline = red;
  plainOtherOutline.outlineColour = {255, 255, 0, 255};  // no outline: its colour does not count
  const frontend::TextTexture* first = cache.Get("125", red);
  EXPECT_EQ(cache.Get("125", faded), first);
  EXPECT_EQ(cache.Get("125", plainOtherOutline), first);
  EXPECT_NE(cache.Get("125", green), first);
  EXPECT_NE(cache.Get("125", outlined), cache.Get("125", otherOutline));
  EXPECT_EQ(cache.Entries(), 4u);
}

// A new line comes from the glyph atlas: its textures hold what SDL_ttf's whole render of the
// line holds, the fill and the outline.
TEST_F(TextCacheTest, ALineHoldsTheWholeRendersPixels) {
  TextCache cache(canvas.Target());
  cache.NewFrame();
  TextStyle style;
  style.pixelSize = 26;
  style.outline = 2;
  style.colour = {255, 230, 128, 255};
  style.outlineColour = {20, 10, 40, 255};
  const frontend::TextTexture* t = cache.Get("Größe 125", style);
  ASSERT_NE(t, nullptr);
  frontend::Font font(26);
  struct Part {
    SDL_Texture* texture;
    int outline;
    SDL_Color colour;
  };
  for (const Part& part : {Part{t->fill, 0, style.colour}, Part{t->outline, 2, style.outlineColour}}) {
    SCOPED_TRACE(part.outline);
    frontend::TextPixels whole;
    ASSERT_TRUE(frontend::RenderWholeLine(font, "Größe 125", part.outline, part.colour, whole));
    const uint32_t* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    ASSERT_TRUE(frontend::ReadTexture(part.texture, pixels, pitch, w, h));
    ASSERT_EQ(w, whole.width);
    ASSERT_EQ(h, whole.height);
    int differing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        differing += pixels[y * pitch / 4 + x] != whole.pixels[static_cast<size_t>(y * w + x)];
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
