// SDL events in, the host's input snapshot and the application's requests out.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "frontend/window/EventMapper.h"

namespace {

using host::Key;
using host::Vec2;

// Coordinates are window points with y growing downward, as SDL reports them. The default which of
// 0 stands for a real mouse; pass SDL_TOUCH_MOUSEID to get the mouse event SDL makes up from a
// touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Carries no button state, so by itself it is a hover; fed after a press it moves a pointer that
// is still held.
SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// x and y are fractions of the window from 0 to 1, y downward, not pixels. The default touch of 1
// is an ordinary touch device; SDL_MOUSE_TOUCHID marks a touch made up from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Wheel(float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.which = which;
  e.wheel.direction = direction;
  // The cast cuts the fraction off, so 0.25 and -0.5 both become 0 here and survive in preciseY
  // alone. The trackpad case therefore passes only if the mapper reads preciseY.
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.preciseY = y;
  return e;
}

// The modifiers stay zero; a test that needs Shift, Ctrl or Alt sets e.key.keysym.mod on the
// result before feeding it.
SDL_Event KeyDown(SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

// The window events share one SDL type and differ in this inner code, so both have to be set.
SDL_Event WindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

// For events that say everything by their type, such as SDL_QUIT.
SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// down and up are what happened during the frame, held is the state at its end; a quick tap has
// both down and up but not held.
struct Expect {
  bool down = false, up = false, held = false;
  Vec2 position;
};

// The mapper and the queue live for a whole test, so fingers and buttons left down by one Feed are
// still down in the next. Tests whose cases must start from rest build their own pair instead.
class EventMapperTest : public ::testing::Test {
 protected:
  // The first pair is the window's size, the second the drawing's in pixels. They are equal here,
  // so positions are only flipped, not scaled.
  void SetUp() override { mapper.SetSizes(1280, 720, 1280, 720); }
  // One call is one frame: all the events go in before the single Take. The outcome of each event
  // is dropped, so tests of quitting, resizing or full screen call mapper.Feed themselves.
  host::InputSnapshot Feed(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events) mapper.Feed(e, queue);
    return queue.Take();
  }
  frontend::EventMapper mapper;
  host::InputQueue queue;
};

TEST_F(EventMapperTest, PointerEventsBecomeThePrimaryPointerFromTheBottomLeft) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    Expect expect;
  };
  // The host's y grows upward, so a press at y 50 in a 720 high window is expected at 720 - 50 =
  // 670. A finger at (0.25, 0.5) lands on 0.25 * 1280 = 320 and 720 - 0.5 * 720 = 360. Events that
  // must be ignored leave the pointer at (0, 0).
  const Case cases[] = {
      {"left press", {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50)}, {true, false, true, {100, 670}}},
      {"press and release in one frame",
       {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), MouseButton(SDL_MOUSEBUTTONUP, 110, 60)},
       {true, true, false, {110, 660}}},
      {"hover moves the pointer", {MouseMove(640, 0)}, {false, false, false, {640, 720}}},
      {"right button is not the pointer",
       {MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)},
       {false, false, false, {0, 0}}},
      {"mouse made up from a touch is ignored",
       {MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        MouseMove(9, 9, SDL_TOUCH_MOUSEID)},
       {false, false, false, {0, 0}}},
      {"a finger, in parts of the window",
       {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)},
       {true, false, true, {320, 360}}},
      {"a finger dragged",
       {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f)},
       {true, false, true, {640, 540}}},
      {"a second finger leaves the pointer alone",
       {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),
        Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), Finger(SDL_FINGERUP, 8, 0.8f, 0.8f)},
       {true, false, true, {320, 360}}},
      {"the first finger lifted",
       {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), Finger(SDL_FINGERUP, 7, 0, 1)},
       {true, true, false, {0, 0}}},
      {"touches made up from the mouse are ignored",
       {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
       {false, false, false, {0, 0}}},
  };
  for (const Case& c : cases) {
    // A new mapper for each case, because several end with a button or finger still down, and a
    // finger left down would keep the next case's finger from becoming the pointer.
    frontend::EventMapper fresh;
    fresh.SetSizes(1280, 720, 1280, 720);
    host::InputQueue q;
    for (const SDL_Event& e : c.events) fresh.Feed(e, q);
    host::InputSnapshot s = q.Take();
    EXPECT_EQ(s.pointerDown, c.expect.down) << c.what;
    EXPECT_EQ(s.pointerUp, c.expect.up) << c.what;
    EXPECT_EQ(s.pointerHeld, c.expect.held) << c.what;
    EXPECT_EQ(s.pointerPosition, c.expect.position) << c.what;
  }
}

TEST_F(EventMapperTest, HighDensityWindowsReportDrawingPixels) {
  // Two drawing pixels to each window point: the mouse at (100, 50) becomes (200, 100) from the
  // top, then 720 - 100 = 620 from the bottom.
  mapper.SetSizes(640, 360, 1280, 720);
  host::InputSnapshot s = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50)});
  EXPECT_EQ(s.pointerPosition, (Vec2{200, 620}));
  // A finger's fraction applies to the drawing size directly: 0.5 * 1280 = 640 and 720 - 0.75 *
  // 720 = 180.
  s = Feed({Finger(SDL_FINGERDOWN, 3, 0.5f, 0.75f)});
  EXPECT_EQ(s.pointerPosition, (Vec2{640, 180}));
}

TEST_F(EventMapperTest, AFingerStaysPrimaryUntilLiftedThenTheNextOneIs) {
  // Both fingers go down in one frame, so the order of the events alone decides that finger 1 is
  // the pointer.
  Feed({Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f)});
  host::InputSnapshot s = Feed({Finger(SDL_FINGERUP, 1, 0.1f, 0.1f)});
  EXPECT_TRUE(s.pointerUp);
  // Finger 2 went down while 1 was primary; it stays a bystander until it lifts.
  s = Feed({Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f)});
  EXPECT_FALSE(s.pointerDown);
  // Still where finger 1 was lifted: 0.1 * 1280 = 128 and 720 - 72 = 648. Had finger 2 taken over,
  // its move would have put the pointer at (1024, 144).
  EXPECT_EQ(s.pointerPosition, (Vec2{128, 648}));
  // Finger 2 is still on the glass, yet finger 3 becomes the pointer: the role goes to a finger
  // that goes down while no finger has it, not to the oldest one left.
  s = Feed({Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
  EXPECT_TRUE(s.pointerDown);
  EXPECT_EQ(s.pointerPosition, (Vec2{640, 360}));
}

TEST_F(EventMapperTest, FingersAreListedInTheOrderTheyWentDownWithTheFirstAlsoThePointer) {
  host::InputSnapshot s =
      Feed({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f)});
  // An assertion, not an expectation, because the lines below index the list by this count.
  ASSERT_EQ(s.fingerCount, 2);
  EXPECT_EQ(s.fingers[0].id, 7);
  EXPECT_EQ(s.fingers[0].position, (Vec2{320, 360}));
  EXPECT_EQ(s.fingers[1].id, 8);
  EXPECT_EQ(s.fingers[1].position, (Vec2{960, 360}));
  EXPECT_EQ(s.pointerPosition, (Vec2{320, 360}));

  // The second finger moves: it is a finger, not the pointer.
  s = Feed({Finger(SDL_FINGERMOTION, 8, 1.0f, 0.5f)});
  ASSERT_EQ(s.fingerCount, 2);
  EXPECT_EQ(s.fingers[1].position, (Vec2{1280, 360}));
  // Movement of the pointer is tracked apart from the finger list, so dragging finger 8 changes
  // its entry without counting as the pointer moving.
  EXPECT_FALSE(s.pointerMoved);
  EXPECT_TRUE(s.pointerHeld);

  // A third finger waits its turn; the first lifted ends the pointer and the third moves up.
  s = Feed({Finger(SDL_FINGERDOWN, 9, 0.5f, 0.0f), Finger(SDL_FINGERUP, 7, 0.25f, 0.5f)});
  EXPECT_TRUE(s.pointerUp);
  // Finger 8 is now first in the list but does not inherit the press: being first there makes a
  // finger the pointer only if it went down as the pointer.
  EXPECT_FALSE(s.pointerHeld);
  ASSERT_EQ(s.fingerCount, 2);
  EXPECT_EQ(s.fingers[0].id, 8);
  EXPECT_EQ(s.fingers[1].id, 9);

  s = Feed({Finger(SDL_FINGERUP, 8, 1, 0.5f), Finger(SDL_FINGERUP, 9, 0.5f, 0)});
  EXPECT_EQ(s.fingerCount, 0);
  // The mouse is never a finger, and touches SDL makes up from the mouse are not either.
  s = Feed(
      {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
  EXPECT_EQ(s.fingerCount, 0);
}

TEST_F(EventMapperTest, PointerMovedOnlyWhenThePrimaryPointerChangedPlace) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    bool moved;
  };
  // The press case expects movement because the hover before it falls in the same frame; the flag
  // covers the whole frame, not just its last event.
  const Case cases[] = {
      {"nothing", {}, false},
      {"hover", {MouseMove(10, 20)}, true},
      {"press where it already was", {MouseMove(10, 20), MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)}, true},
      {"a second finger dragged",
       {Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 8, 0.6f, 0.5f)},
       true},
      {"the mouse made up from a touch", {MouseMove(50, 50, SDL_TOUCH_MOUSEID)}, false},
  };
  for (const Case& c : cases) {
    frontend::EventMapper fresh;
    fresh.SetSizes(1280, 720, 1280, 720);
    host::InputQueue q;
    for (const SDL_Event& e : c.events) fresh.Feed(e, q);
    EXPECT_EQ(q.Take().pointerMoved, c.moved) << c.what;
    // The second Take has no events before it, so it shows that taking a snapshot clears the flag.
    EXPECT_FALSE(q.Take().pointerMoved) << c.what << ": the next frame starts still";
  }
  // After a press, only a change of place counts.
  host::InputSnapshot s = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100)});
  // The first press counts as a move, since it brings the pointer from its starting place to (100,
  // 620).
  EXPECT_TRUE(s.pointerMoved);
  s = Feed({MouseMove(100, 100)});
  EXPECT_FALSE(s.pointerMoved);
  // One pixel is enough; there is no tolerance for small movements.
  s = Feed({MouseMove(101, 100)});
  EXPECT_TRUE(s.pointerMoved);
}

TEST_F(EventMapperTest, WheelNotchesAddUpPerFrameAwayFromTheUserPositive) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    float wheel;
  };
  // Notches are summed with their signs: 1 + 1 - 0.5 = 1.5. With SDL_MOUSEWHEEL_FLIPPED the sign
  // is turned round first, so -1 counts as 1.
  const Case cases[] = {
      {"one notch away", {Wheel(1)}, 1},
      {"one notch toward", {Wheel(-1)}, -1},
      {"a trackpad's fraction", {Wheel(0.25f)}, 0.25f},
      {"several in a frame", {Wheel(1), Wheel(1), Wheel(-0.5f)}, 1.5f},
      {"flipped scrolling still means away", {Wheel(-1, SDL_MOUSEWHEEL_FLIPPED)}, 1},
      {"made up from a touch", {Wheel(1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)}, 0},
  };
  for (const Case& c : cases) {
    // The shared mapper will do here, because each Take starts the wheel from zero and no case
    // leaves anything held.
    host::InputSnapshot s = Feed(c.events);
    EXPECT_FLOAT_EQ(s.wheel, c.wheel) << c.what;
    EXPECT_FALSE(s.pointerDown) << c.what;
  }
  EXPECT_EQ(Feed({}).wheel, 0) << "the wheel starts over each frame";
}

TEST_F(EventMapperTest, KeysTheGameListensTo) {
  struct Case {
    SDL_Keycode key;
    Uint8 repeat;
    bool escape, space;
  };
  // The second Space is a held key's repeat and must make nothing, or holding Space would act
  // again and again. The back key of Android counts as Escape.
  const Case cases[] = {
      {SDLK_ESCAPE, 0, true, false}, {SDLK_AC_BACK, 0, true, false}, {SDLK_SPACE, 0, false, true},
      {SDLK_SPACE, 1, false, false}, {SDLK_a, 0, false, false},
  };
  for (const Case& c : cases) {
    // No key-up is ever fed between cases: keys are reported as presses of one frame, so nothing
    // has to be released before the next case.
    host::InputSnapshot s = Feed({KeyDown(c.key, c.repeat)});
    EXPECT_EQ(s.KeyDown(Key::Escape), c.escape) << SDL_GetKeyName(c.key) << " repeat " << int(c.repeat);
    EXPECT_EQ(s.KeyDown(Key::Space), c.space) << SDL_GetKeyName(c.key) << " repeat " << int(c.repeat);
  }
}

TEST_F(EventMapperTest, DigitKeysOfBothRowsPickTheBattleSpeed) {
  struct Case {
    SDL_Keycode key;
    Key expected;
  };
  const Case cases[] = {
      {SDLK_1, Key::Digit1}, {SDLK_KP_2, Key::Digit2}, {SDLK_3, Key::Digit3}, {SDLK_KP_3, Key::Digit3}};
  for (const Case& c : cases) {
    host::InputSnapshot s = Feed({KeyDown(c.key, 0)});
    // Looks at all three digits, so a key that made its own digit and another one as well would
    // fail.
    for (Key k : {Key::Digit1, Key::Digit2, Key::Digit3})
      EXPECT_EQ(s.KeyDown(k), k == c.expected) << SDL_GetKeyName(c.key);
  }
  EXPECT_FALSE(Feed({KeyDown(SDLK_4, 0)}).KeyDown(Key::Digit3));
}

// The keys a player without a pointer uses, by the key table; held arrows and Tab repeat,
// the rest does not; F11 and Alt+Enter ask the window for full screen and reach no key.
TEST_F(EventMapperTest, KeysForPlayingWithoutAPointer) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    Uint8 repeat;
    std::optional<Key> key;
    bool fullScreen;
  };
  // An empty key means the event must make no key at all. The repeat rows set held Tab and Up,
  // which go on, against held Return, which does not; a held F11 must not ask again, or the window
  // would flip back and forth.
  const Case cases[] = {
      {SDLK_TAB, 0, 0, Key::Next, false},
      {SDLK_TAB, KMOD_LSHIFT, 0, Key::Previous, false},
      {SDLK_TAB, 0, 1, Key::Next, false},
      {SDLK_UP, 0, 1, Key::Up, false},
      {SDLK_DOWN, 0, 0, Key::Down, false},
      {SDLK_LEFT, 0, 0, Key::Left, false},
      {SDLK_RIGHT, 0, 0, Key::Right, false},
      {SDLK_RETURN, 0, 0, Key::Activate, false},
      {SDLK_KP_ENTER, 0, 0, Key::Activate, false},
      {SDLK_RETURN, 0, 1, std::nullopt, false},
      {SDLK_DELETE, 0, 0, Key::Recall, false},
      {SDLK_BACKSPACE, 0, 0, Key::Recall, false},
      {SDLK_s, 0, 0, Key::Start, false},
      {SDLK_s, KMOD_LCTRL, 0, Key::Save, false},
      {SDLK_0, 0, 0, Key::Digit0, false},
      {SDLK_KP_9, 0, 0, Key::Digit9, false},
      {SDLK_F11, 0, 0, std::nullopt, true},
      {SDLK_F11, 0, 1, std::nullopt, false},
      {SDLK_RETURN, KMOD_LALT, 0, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SDL_Event e = KeyDown(c.sym, c.repeat);
    e.key.keysym.mod = c.mod;
    // Fed directly rather than through the fixture's Feed, because the full screen request comes
    // back in the outcome and not in the snapshot.
    frontend::EventOutcome out = mapper.Feed(e, queue);
    host::InputSnapshot s = queue.Take();
    const std::string what = std::string(SDL_GetKeyName(c.sym)) + " mod " + std::to_string(c.mod) +
                             " repeat " + std::to_string(c.repeat);
    // Goes over every key up to Key::Count, so Shift+Tab making Next besides Previous would be
    // caught.
    for (size_t k = 0; k < static_cast<size_t>(Key::Count); ++k)
      EXPECT_EQ(s.keysDown[k], c.key && static_cast<size_t>(*c.key) == k) << what << " key " << k;
    EXPECT_EQ(out.toggleFullScreen, c.fullScreen) << what;
  }
}

// The player's own keys go before the table: a rebound action comes from its new key alone,
// Shift+Tab stays Previous when Tab's Next is moved, and while the keys popup waits, a key
// reaches the game by its name only.
TEST_F(EventMapperTest, ThePlayersOwnKeysGoBeforeTheTable) {
  // Gives the queue's bindings the table's defaults before the player's keys are laid over them.
  frontend::EventMapper::Publish(queue.Bindings());
  // Asserted, since the cases below mean nothing if a key was not taken.
  ASSERT_TRUE(queue.Bindings().Bind(Key::Start, "G"));
  ASSERT_TRUE(queue.Bindings().Bind(Key::Next, "N"));
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    std::optional<Key> key;
  };
  // A rebound key works with Shift held too. Moving Start to G silences plain S but not Ctrl+S,
  // which is a separate row for Save.
  const Case cases[] = {
      {SDLK_g, 0, Key::Start},
      {SDLK_g, KMOD_LSHIFT, Key::Start},
      {SDLK_s, 0, std::nullopt},
      {SDLK_s, KMOD_LCTRL, Key::Save},
      {SDLK_n, 0, Key::Next},
      {SDLK_TAB, 0, std::nullopt},
      {SDLK_TAB, KMOD_LSHIFT, Key::Previous},
      {SDLK_RETURN, 0, Key::Activate},
  };
  for (const Case& c : cases) {
    SDL_Event e = KeyDown(c.sym);
    e.key.keysym.mod = c.mod;
    host::InputSnapshot s = Feed({e});
    const std::string what = std::string(SDL_GetKeyName(c.sym)) + " mod " + std::to_string(c.mod);
    for (size_t k = 0; k < static_cast<size_t>(Key::Count); ++k)
      EXPECT_EQ(s.keysDown[k], c.key && static_cast<size_t>(*c.key) == k) << what << " key " << k;
  }
  // The mapper learns of the wait through the queue it is handed, so setting the flag here changes
  // how the very next event is read.
  queue.Bindings().capturing = true;
  host::InputSnapshot s = Feed({KeyDown(SDLK_RETURN)});
  // Return made Activate in the cases above; during the wait it must not, or choosing a key would
  // also press something.
  EXPECT_FALSE(s.KeyDown(Key::Activate));
  EXPECT_EQ(s.keyName, "Return");
  SDL_Event ctrl = KeyDown(SDLK_z);
  ctrl.key.keysym.mod = KMOD_LCTRL;
  // Both events share one frame, and neither may leave a name behind. G is bound to Start by now,
  // so the last check also shows that its repeat does not slip through as an action.
  s = Feed({KeyDown(SDLK_g, 1), ctrl});
  EXPECT_EQ(s.keyName, "") << "a held key's repeats and the editor's shortcuts are no key to take";
  EXPECT_FALSE(s.KeyDown(Key::Start));
}

TEST_F(EventMapperTest, WindowEventsAskToPauseResumeQuitOrResize) {
  struct Case {
    const char* what;
    SDL_Event event;
    bool pause, quit, resized;
  };
  // One sequence: each event leaves the state the next starts from.
  const Case steps[] = {
      {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true, false, false},
      {"focus back", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false, false, false},
      {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true, false, false},
      {"focus back while still minimised", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), true, false, false},
      {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), false, false, false},
      {"sent to the background", Plain(SDL_APP_WILLENTERBACKGROUND), true, false, false},
      {"back in front", Plain(SDL_APP_DIDENTERFOREGROUND), false, false, false},
      {"resized", WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), false, false, true},
      {"window closed", WindowEvent(SDL_WINDOWEVENT_CLOSE), false, true, false},
      {"quit (a signal or the last window)", Plain(SDL_QUIT), false, true, false},
  };
  for (const Case& c : steps) {
    // quit and resized belong to the one event just fed and are false again on the next, while
    // WantsPause is a state the mapper keeps between events.
    frontend::EventOutcome out = mapper.Feed(c.event, queue);
    EXPECT_EQ(mapper.WantsPause(), c.pause) << c.what;
    EXPECT_EQ(out.quit, c.quit) << c.what;
    EXPECT_EQ(out.resized, c.resized) << c.what;
  }
}

}  // namespace
