#include "host/lingo/input_properties.h"

#include "host/lingo/scanner.h"
#include "host/lingo/value_ops.h"

namespace host::lingo {
namespace {

Value Point(input::StagePoint point) { return Value::Adopt(MakePoint(MoaPoint{point.v, point.h})); }

struct PropertyReader {
  std::string_view name;
  Value (*read)(const input::InputState& state);
};

constexpr PropertyReader kProperties[] = {
    {"mouseH", [](const input::InputState& s) { return Integer(s.mouse.h); }},
    {"mouseV", [](const input::InputState& s) { return Integer(s.mouse.v); }},
    {"mouseLoc", [](const input::InputState& s) { return Point(s.mouse); }},
    {"mouseDown", [](const input::InputState& s) { return Boolean(s.mouse_down); }},
    {"mouseUp", [](const input::InputState& s) { return Boolean(!s.mouse_down); }},
    // The button has stayed down since the last mouseDown: the same while a handler runs.
    {"stillDown", [](const input::InputState& s) { return Boolean(s.mouse_down); }},
    {"rightMouseDown", [](const input::InputState& s) { return Boolean(s.right_mouse_down); }},
    {"rightMouseUp", [](const input::InputState& s) { return Boolean(!s.right_mouse_down); }},
    {"clickOn", [](const input::InputState& s) { return Integer(s.click_on); }},
    {"clickLoc", [](const input::InputState& s) { return Point(s.click_loc); }},
    {"rollover", [](const input::InputState& s) { return Integer(s.rollover); }},
    {"key", [](const input::InputState& s) { return Value::Adopt(MakeString(s.last_key)); }},
    {"keyCode", [](const input::InputState& s) { return Integer(s.last_key_code); }},
    {"shiftDown",
     [](const input::InputState& s) { return Boolean(s.Holds(input::Modifier::kShift)); }},
    {"controlDown",
     [](const input::InputState& s) { return Boolean(s.Holds(input::Modifier::kControl)); }},
    {"commandDown",
     [](const input::InputState& s) { return Boolean(s.Holds(input::Modifier::kCommand)); }},
    {"optionDown",
     [](const input::InputState& s) { return Boolean(s.Holds(input::Modifier::kOption)); }},
};

const PropertyReader* Find(std::string_view name) {
  for (const PropertyReader& property : kProperties) {
    if (SameWord(name, property.name)) return &property;
  }
  return nullptr;
}

}  // namespace

bool IsInputProperty(std::string_view name) { return Find(name) != nullptr; }

const input::InputState& InputStateOr(const input::InputState* state) {
  static const input::InputState kResting;
  return state != nullptr ? *state : kResting;
}

Value InputProperty(std::string_view name, const input::InputState* state) {
  const PropertyReader* property = Find(name);
  return property != nullptr ? property->read(InputStateOr(state)) : Value();
}

}  // namespace host::lingo
