// The window draws and presents a frame only when its picture would change: a still screen draws
// nothing once it has settled, every kind of change draws, and the game is stepped every frame
// regardless.
#include <SDL2/SDL.h>

#include <functional>
#include <map>
#include <string>

#include "frontend/support/FrontendTest.h"
#include "frontend/support/InterfaceKit.h"
#include "frontend/support/SceneKit.h"
#include "frontend/window/Window.h"
#include "platform/host/Tween.h"

namespace {

using host::Color;
using host::Vec3;

// Runs a script of actions at given ticks (from 1).
struct Script : host::Behaviour {
  std::map<int, std::function<void()>> at;
  std::function<void()> everyTick;
  int ticks = 0;
  void OnTick() override {
    ++ticks;
    if (everyTick) everyTick();
    if (auto it = at.find(ticks); it != at.end()) it->second();
  }
};

void PushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.windowID = 1;
  SDL_PushEvent(&e);
}

// A battlefield column with a box on it under a scene camera, and an interface with a picture
// and a label, in a 320×200 window: one world unit is about 17 pixels.
class WindowRedrawTest : public frontendtest::FrontendTest {
 public:
  void SetUp() override {
    FrontendTest::SetUp();
    camera = &scenekit::AddCamera(*rt, {0, 0, 0});
    scenekit::AddPlainColumn(*rt, {0, 0, 0}, 1, scenekit::kGrass);
    box = &scenekit::AddBoxFigure(*rt, {0, 0, 0}, scenekit::kRed);
    ui = &interfacekit::AddInterfaceRoot(*rt);
    sprite =
        &interfacekit::AddSprite(*rt, *ui, "Panel", "button_blue", {-400, 250}, {200, 120});
    label = &interfacekit::AddLabel(*rt, *ui, "Caption", "Level 2", {0, 300}, {300, 60}, 40);
    script = &rt->CreateObject("Script")->AddComponent<Script>();
    options.width = 320;
    options.height = 200;
    options.fixedDt = 1.0f / 60;  // game time as at 60 frames a second, however fast they run
  }
  // Frames drawn in a run of `frames` frames; every one is stepped.
  long Drawn(long frames) {
    options.maxFrames = frames;
    frontend::WindowResult result = frontend::RunWindow(*rt, options);
    EXPECT_TRUE(result.opened) << result.error;
    EXPECT_EQ(result.frames, frames);
    EXPECT_EQ(script->ticks, frames) << "the game is stepped whether or not a frame is drawn";
    return result.drawn;
  }

  host::Runtime& Rt() { return *rt; }

  host::Camera* camera = nullptr;
  host::MeshRenderer* box = nullptr;
  host::SceneObject* ui = nullptr;
  widgets::Sprite* sprite = nullptr;
  widgets::Label* label = nullptr;
  Script* script = nullptr;
  frontend::WindowOptions options;
};

TEST_F(WindowRedrawTest, AStillScreenDrawsNothingOnceItHasSettled) {
  const long shortRun = Drawn(10);
  SetUp();
  const long longRun = Drawn(120);
  EXPECT_GE(shortRun, 1) << "the first frame is always drawn";
  EXPECT_LE(shortRun, 2);
  EXPECT_EQ(longRun, shortRun) << "110 more frames of a still screen drew something";
}

// Each change, made once in the middle of a still run, draws exactly one more frame.
TEST_F(WindowRedrawTest, EachKindOfChangeDrawsOneFrame) {
  using Self = WindowRedrawTest;
  struct Case {
    const char* what;
    std::function<void(Self&)> change;
  };
  const Case cases[] = {
      {"a mesh moves",
       [](Self& t) {
         t.box->Object().SetPosition({0.2f, 0, 0});
       }},
      {"a mesh turns", [](Self& t) { t.box->Object().SetRotation(host::Quat::Euler(0, 20, 0)); }},
      {"a mesh is scaled",
       [](Self& t) {
         t.box->Object().SetLocalScale({1.2f, 1, 1});
       }},
      {"a mesh is tinted",
       [](Self& t) {
         t.box->SetColor({0.2f, 0.4f, 1});
       }},
      {"a mesh changes shape", [](Self& t) { t.box->shape = host::Shape::Cylinder; }},
      {"a mesh is hidden", [](Self& t) { t.box->visible = false; }},
      {"an object is deactivated", [](Self& t) { t.box->Object().SetActive(false); }},
      {"an object is made",
       [](Self& t) {
         scenekit::AddBoxFigure(t.Rt(), {1.5f, 0, 0}, scenekit::kBlue);
       }},
      {"an object is destroyed", [](Self& t) { t.Rt().Destroy(t.box->Object()); }},
      {"the camera moves",
       [](Self& t) {
         t.camera->Object().SetPosition(t.camera->Object().Position() + Vec3{0.3f, 0, 0});
       }},
      {"the camera zooms", [](Self& t) { t.camera->orthographicSize = 5; }},
      {"the sky changes colour",
       [](Self& t) {
         t.camera->background = {0.9f, 0.5f, 0.2f, 1};
       }},
      {"fog comes on", [](Self& t) { t.Rt().Settings().fog = true; }},
      {"a label's text", [](Self& t) { t.label->text = "Level 3"; }},
      {"a label's colour",
       [](Self& t) {
         t.label->color = Color{1, 0, 0, 1};
       }},
      {"a picture's colour",
       [](Self& t) {
         t.sprite->color = Color{0, 1, 0, 1};
       }},
      {"a picture fades a little", [](Self& t) { t.sprite->color.a = 0.9f; }},
      {"a widget moves",
       [](Self& t) {
         t.sprite->Object().SetLocalPosition({-390, 250, 0});
       }},
      {"a widget is switched off", [](Self& t) { t.sprite->SetEnabled(false); }},
      {"a widget is deactivated", [](Self& t) { t.label->Object().SetActive(false); }},
      {"the window is exposed", [](Self&) { PushWindowEvent(SDL_WINDOWEVENT_EXPOSED); }},
      {"the window gets the focus back", [](Self&) { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }},
      {"the window is resized", [](Self&) { PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED); }},
  };
  const long still = Drawn(40);
  for (const Case& c : cases) {
    SetUp();
    script->at[20] = [&] { c.change(*this); };
    EXPECT_EQ(Drawn(40), still + 1) << c.what;
  }
}

// What moves for a while draws every frame it moves, and only those.
TEST_F(WindowRedrawTest, WhatMovesDrawsEveryFrameItMoves) {
  const long still = Drawn(60);

  SetUp();
  // A quarter of a second of a 60 Hz window: 15 frames of the box sliding 2 units.
  script->at[10] = [&] { host::TweenPosition::Begin(box->Object(), 0.25f, {2, 0, 0}); };
  const long tweened = Drawn(60);
  EXPECT_GE(tweened, still + 12) << "a running tween draws each frame";
  EXPECT_LE(tweened, still + 18) << "and stops drawing when it ends";

  SetUp();
  // A tenth of a pixel a frame adds up: drawn once it is a visible part of a pixel away from
  // where it was last drawn, not never.
  script->everyTick = [&] {
    if (script->ticks > 10 && script->ticks <= 50)
      box->Object().SetPosition(box->Object().Position() + Vec3{0.006f, 0, 0});
  };
  const long crept = Drawn(60);
  EXPECT_GE(crept, still + 3) << "four pixels of creeping, never drawn";
  EXPECT_LE(crept, still + 30) << "a tenth of a pixel is drawn every time";
}

// A standing figure only breathes; an attack swings its arm, drawn frame by frame.
TEST_F(WindowRedrawTest, AFiguresMotionDrawsWhileItPlays) {
  scenekit::CharacterParts figure = scenekit::AddCharacter(*rt, nullptr, {1.5f, 0, 0}, scenekit::kBlue);
  const long standing = Drawn(60);
  EXPECT_LE(standing, 20) << "breathing redraws far less than every frame";

  SetUp();
  figure = scenekit::AddCharacter(*rt, nullptr, {1.5f, 0, 0}, scenekit::kBlue);
  script->at[10] = [&] { figure.animator->SetTrigger("attack"); };
  EXPECT_GE(Drawn(60), standing + 20) << "half a second of a swing at 60 frames a second";
}

}  // namespace
