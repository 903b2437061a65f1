// Game controller events into the host's keys: buttons by the key table, the left stick past
// its dead zone as a d-pad, held directions repeating, gamepads plugged in and pulled out while
// the game runs, and a wait for a key to rebind.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontend/window/EventMapper.h"

namespace {

using frontend::EventMapper;
using host::Key;

SDL_Event PadButton(Uint32 type, Uint8 button, Uint32 at = 0, SDL_JoystickID pad = 0) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = pad;
  e.cbutton.button = button;
  e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.cbutton.timestamp = at;
  return e;
}
SDL_Event Down(Uint8 button, Uint32 at = 0, SDL_JoystickID pad = 0) {
  return PadButton(SDL_CONTROLLERBUTTONDOWN, button, at, pad);
}
SDL_Event Up(Uint8 button, Uint32 at = 0, SDL_JoystickID pad = 0) {
  return PadButton(SDL_CONTROLLERBUTTONUP, button, at, pad);
}

SDL_Event Axis(Uint8 axis, Sint16 value, Uint32 at = 0, SDL_JoystickID pad = 0) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = axis;
  e.caxis.value = value;
  e.caxis.timestamp = at;
  return e;
}

SDL_Event Device(Uint32 type, Sint32 which) {
  SDL_Event e{};
  e.type = type;
  e.cdevice.which = which;
  return e;
}

// The keys made, in key order.
std::vector<Key> Made(const host::InputSnapshot& s) {
  std::vector<Key> out;
  for (size_t k = 0; k < static_cast<size_t>(Key::Count); ++k)
    if (s.keysDown[k]) out.push_back(static_cast<Key>(k));
  return out;
}

TEST(GamepadEventsTest, ButtonsAndTheStickMakeTheGamesKeys) {
  constexpr Sint16 kPast = 20000, kUnder = 9000, kBetween = 13000;
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<Key> made;
  };
  const Case cases[] = {
      {"A presses", {Down(SDL_CONTROLLER_BUTTON_A)}, {Key::Activate}},
      {"B is back", {Down(SDL_CONTROLLER_BUTTON_B)}, {Key::Escape}},
      {"Start opens the pause menu as the back key does", {Down(SDL_CONTROLLER_BUTTON_START)}, {Key::Escape}},
      {"X recalls", {Down(SDL_CONTROLLER_BUTTON_X)}, {Key::Recall}},
      {"Y starts the battle", {Down(SDL_CONTROLLER_BUTTON_Y)}, {Key::Start}},
      {"Back moves the focus on", {Down(SDL_CONTROLLER_BUTTON_BACK)}, {Key::Next}},
      {"the shoulders step the speed", {Down(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)}, {Key::Slower}},
      {"", {Down(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)}, {Key::Faster}},
      {"the d-pad", {Down(SDL_CONTROLLER_BUTTON_DPAD_UP)}, {Key::Up}},
      {"", {Down(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}, {Key::Down}},
      {"", {Down(SDL_CONTROLLER_BUTTON_DPAD_LEFT)}, {Key::Left}},
      {"", {Down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}, {Key::Right}},
      {"a release makes nothing", {Up(SDL_CONTROLLER_BUTTON_A)}, {}},
      {"a button of no row makes nothing", {Down(SDL_CONTROLLER_BUTTON_GUIDE)}, {}},
      {"the stick past its dead zone", {Axis(SDL_CONTROLLER_AXIS_LEFTX, kPast)}, {Key::Right}},
      {"", {Axis(SDL_CONTROLLER_AXIS_LEFTX, -kPast)}, {Key::Left}},
      {"up is up, though SDL's y grows downward", {Axis(SDL_CONTROLLER_AXIS_LEFTY, -kPast)}, {Key::Up}},
      {"", {Axis(SDL_CONTROLLER_AXIS_LEFTY, kPast)}, {Key::Down}},
      {"the stick inside its dead zone", {Axis(SDL_CONTROLLER_AXIS_LEFTX, kUnder)}, {}},
      {"between let go and pushed, from rest", {Axis(SDL_CONTROLLER_AXIS_LEFTX, kBetween)}, {}},
      {"the larger axis gives the way",
       {Axis(SDL_CONTROLLER_AXIS_LEFTX, 18000), Axis(SDL_CONTROLLER_AXIS_LEFTY, -25000)},
       {Key::Up, Key::Right}},
      {"pushed further the same way: one press",
       {Axis(SDL_CONTROLLER_AXIS_LEFTX, kPast), Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767)},
       {Key::Right}},
      {"the right stick and the triggers are not the d-pad",
       {Axis(SDL_CONTROLLER_AXIS_RIGHTX, kPast), Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)},
       {}},
  };
  for (const Case& c : cases) {
    EventMapper mapper;
    host::InputQueue queue;
    for (const SDL_Event& e : c.events) mapper.Feed(e, queue);
    EXPECT_EQ(Made(queue.Take()), c.made) << c.what;
  }
}

// A stick let go and pushed again is a second press; resting between the two thresholds keeps
// what it was, so a thumb near the edge does not flicker.
TEST(GamepadEventsTest, TheStickLetsGoUnderItsDeadZoneOnly) {
  EventMapper mapper;
  host::InputQueue queue;
  struct Step {
    Sint16 x;
    bool right;
  };
  const Step steps[] = {{20000, true}, {13000, false}, {20000, false}, {5000, false}, {20000, true}};
  for (const Step& s : steps) {
    mapper.Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, s.x), queue);
    EXPECT_EQ(queue.Take().KeyDown(Key::Right), s.right) << s.x;
  }
}

// Held, a direction goes on as a held arrow key does: after a delay, then at a steady pace,
// until it is let go or its gamepad is pulled out. A held A does not repeat.
TEST(GamepadEventsTest, HeldDirectionsRepeatUntilLetGoOrUnplugged) {
  const Uint32 delay = EventMapper::kRepeatDelayMs, every = EventMapper::kRepeatEveryMs;
  struct Case {
    const char* what;
    std::vector<SDL_Event> hold;
    std::optional<SDL_Event> stop;  // at delay + every
    Key key;
  };
  const Case cases[] = {
      {"the d-pad",
       {Down(SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1000)},
       Up(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
       Key::Left},
      {"the stick",
       {Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000, 1000)},
       Axis(SDL_CONTROLLER_AXIS_LEFTY, 0),
       Key::Down},
      {"unplugged",
       {Down(SDL_CONTROLLER_BUTTON_DPAD_UP, 1000)},
       Device(SDL_CONTROLLERDEVICEREMOVED, 0),
       Key::Up},
  };
  for (const Case& c : cases) {
    EventMapper mapper;
    host::InputQueue queue;
    for (const SDL_Event& e : c.hold) mapper.Feed(e, queue);
    EXPECT_TRUE(queue.Take().KeyDown(c.key)) << c.what;
    // (time since the press, repeats)
    const std::pair<Uint32, bool> ticks[] = {{delay - 1, false},
                                             {delay, true},
                                             {delay + 1, false},
                                             {delay + every - 1, false},
                                             {delay + every, true}};
    for (auto [after, repeats] : ticks) {
      mapper.Tick(1000 + after, queue);
      EXPECT_EQ(queue.Take().KeyDown(c.key), repeats) << c.what << " after " << after << " ms";
    }
    mapper.Feed(*c.stop, queue);
    queue.Take();
    mapper.Tick(1000 + delay + 3 * every, queue);
    EXPECT_FALSE(queue.Take().KeyDown(c.key)) << c.what << ": stopped";
  }
  EventMapper mapper;
  host::InputQueue queue;
  mapper.Feed(Down(SDL_CONTROLLER_BUTTON_A, 0), queue);
  queue.Take();
  mapper.Tick(delay + every, queue);
  EXPECT_FALSE(queue.Take().KeyDown(Key::Activate)) << "a held A";
}

// While the keys popup waits for a key, a gamepad makes no key of the game: it lets the wait go.
TEST(GamepadEventsTest, WaitingForAKeyAButtonCancels) {
  EventMapper mapper;
  host::InputQueue queue;
  queue.Bindings().capturing = true;
  for (const SDL_Event& e : {Down(SDL_CONTROLLER_BUTTON_A), Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000)}) {
    mapper.Feed(e, queue);
    host::InputSnapshot s = queue.Take();
    EXPECT_EQ(Made(s), std::vector<Key>{});
    EXPECT_EQ(s.keyName, EventMapper::kCancelName);
  }
}

// A gamepad plugged in while the game runs is opened as SDL announces it and plays at once;
// pulled out, it is closed. SDL's virtual gamepad stands in for one on a cable.
TEST(GamepadEventsTest, GamepadsPlugInAndOutWhileTheGameRuns) {
  SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  {
    EventMapper mapper;
    host::InputQueue queue;
    auto pump = [&] {
      SDL_Event e;
      while (SDL_PollEvent(&e)) mapper.Feed(e, queue);
      return queue.Take();
    };
    pump();
    ASSERT_EQ(mapper.Gamepads(), 0);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "a test gamepad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    pump();
    EXPECT_EQ(mapper.Gamepads(), 1) << "opened as it was plugged in";
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    EXPECT_TRUE(pump().KeyDown(Key::Activate)) << "and plays at once";
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    pump();
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(mapper.Gamepads(), 0) << "closed as it was pulled out";
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The keys popup shows what the table makes by default: keys by SDL's names, Shift+ where the
// row wants it, and the gamepad's buttons.
TEST(GamepadEventsTest, TheTableTellsWhatEachActionIsMadeBy) {
  host::KeyBindings keys;
  EventMapper::Publish(keys);
  struct Case {
    Key action;
    std::vector<std::string> keys;
    std::string button;
  };
  const Case cases[] = {
      {Key::Escape, {"Escape"}, "B / Start"},
      {Key::Next, {"Tab"}, "Back"},
      {Key::Previous, {"Shift+Tab"}, ""},
      {Key::Activate, {"Return", "Keypad Enter"}, "A"},
      {Key::Start, {"S"}, "Y"},
      {Key::Slower, {"-", "Keypad -"}, "LB"},
      {Key::Save, {}, ""},  // Ctrl+S: never the player's
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keys.Defaults(c.action).keys, c.keys) << static_cast<int>(c.action);
    EXPECT_EQ(keys.Defaults(c.action).button, c.button) << static_cast<int>(c.action);
  }
}

}  // namespace
