// The tutorial script of the "tutorial" text: its steps in playing order and the records of
// their finishing conditions. A step's index in `steps` is what the saved progress stores.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/Math.h"
#include "platform/records/Describe.h"

namespace records {
struct FieldValue;
}

namespace game {

struct Money;

// A game-state value that a number cannot be compared with: a text, a boolean, a decimal with
// a fraction, a record or a list.
class CompareError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HandConfig {
  std::string target;  // path of the object the hand and the overlay follow
  host::Vec2 offset;   // the hand image's local position inside the overlay
  bool showMask = false;

  template <class V>
  void describe(V& v) {
    v("target", target);
    v("offset", offset);
    v("showMask", showMask);
  }
};

// Finishes the step when comparing the value at `field` with `value` gives `compair`
// (-1 less, 0 equal, 1 greater).
struct FactoryCondition {
  std::string field;
  int value = 0;
  int compair = 0;

  template <class V>
  void describe(V& v) {
    v("field", field);
    v("value", value);
    v("compair", compair);
  }
};

// Same fields as FactoryCondition; no step field has this type.
struct ResourcesCondition {
  std::string field;
  int value = 0;
  int compair = 0;

  template <class V>
  void describe(V& v) {
    v("field", field);
    v("value", value);
    v("compair", compair);
  }
};

struct UICondition {
  std::string path;
  bool enabled = false;  // whether the object must be shown or gone

  template <class V>
  void describe(V& v) {
    v("path", path);
    v("enabled", enabled);
  }
};

struct ButtonCondition {
  std::string path;
  bool isEnabled = false;

  template <class V>
  void describe(V& v) {
    v("path", path);
    v("isEnabled", isEnabled);
  }
};

struct TutorialStepConfig {
  std::string id;
  std::string target;  // object the camera focuses on; empty for none
  host::Vec2 offset;
  host::Vec2 boxSize;              // the overlay's touch-through hole; also the mask's scale
  std::optional<HandConfig> hand;  // none hides the hand, the mask and the dark overlay
  std::optional<FactoryCondition> dataCondition;
  std::optional<UICondition> ui;
  std::optional<ButtonCondition> button;
  float duration = 0;  // seconds when the step has no condition; 0 or less for none
  bool subStep = false;
  std::string text;  // caption, shown verbatim
  std::string image;
  int handOrder = 0;  // 0 means 1000
  float waitTime = 0;
  bool enableClick = false;
  std::string analytics;
  bool done = false;
  float camSize = 0;  // 0 or less uses the script's camSize
  std::string sound;
  bool clearPopupsOnFinish = false;
  float setTimeScale = 0;
  // Finishes at the player's next tap anywhere (a caption to read at the player's pace).
  bool tapToGo = false;
  // Objects the dark layer leaves bright while the step shows (they still take no touch).
  std::vector<std::string> lit;

  template <class V>
  void describe(V& v) {
    v("id", id);
    v("target", target);
    v("offset", offset);
    v("boxSize", boxSize);
    v("hand", hand);
    v("dataCondition", dataCondition);
    v("ui", ui);
    v("button", button);
    v("duration", duration);
    v("subStep", subStep);
    v("text", text);
    v("image", image);
    v("handOrder", handOrder);
    v("waitTime", waitTime);
    v("enableClick", enableClick);
    v("analytics", analytics);
    v("done", done);
    v("camSize", records::InRange(camSize, -50.0f, 50.0f));
    v("sound", sound);
    v("clearPopupsOnFinish", clearPopupsOnFinish);
    v("setTimeScale", setTimeScale);
    v("tapToGo", tapToGo);
    v("lit", lit);
  }
};

struct TutorialConfig {
  std::vector<TutorialStepConfig> steps;
  // For focusing steps that give no size of their own: an orthographic half height in world
  // units (0 would shrink the view to a point).
  float camSize = 0;

  // The position of the first step called `id` (exact); -1 when none is.
  int GetIndex(std::string_view id) const;

  // -1, 0 or 1 as the game-state value `a` is less than, equal to or greater than `b`. None
  // counts as 0; enumerations by their number; 32- and 64-bit integers and whole decimals by
  // value. Throws CompareError for anything else.
  static int CompareObjects(const records::FieldValue& a, int b);
  static int CompareObjects(const Money& a, int b);

  template <class V>
  void describe(V& v) {
    v("steps", steps);
    v("camSize", records::InRange(camSize, 1.0f, 50.0f));
  }
};

}  // namespace game
