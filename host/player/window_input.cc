#include "host/player/window_input.h"

#include <cstdint>

namespace player {
namespace {

int ScaledDown(int at, int window_side, int stage_side) {
  if (window_side <= 0) return at;
  const std::int64_t scaled = static_cast<std::int64_t>(at) * stage_side;
  const std::int64_t quotient = scaled / window_side;
  // Integer division rounds towards zero; a point left of the window must not land on column 0.
  return static_cast<int>(scaled % window_side < 0 ? quotient - 1 : quotient);
}

}  // namespace

input::StagePoint StagePointOfWindow(int x, int y, int window_width, int window_height,
                                     int stage_width, int stage_height) {
  return {ScaledDown(x, window_width, stage_width), ScaledDown(y, window_height, stage_height)};
}

std::optional<input::InputEvent> InputFromWindow(const WindowInput& event, int stage_width,
                                                 int stage_height) {
  using Kind = input::InputEvent::Kind;
  input::InputEvent out;
  switch (event.kind) {
    case WindowInput::Kind::kKeyDown:
    case WindowInput::Kind::kKeyUp: {
      const std::optional<input::NamedKey> key = input::KeyNamed(event.key);
      if (!key) return std::nullopt;
      out.kind = event.kind == WindowInput::Kind::kKeyDown ? Kind::kKeyDown : Kind::kKeyUp;
      out.key = key->key;
      return out;
    }
    case WindowInput::Kind::kMove:
      out.kind = Kind::kMove;
      break;
    case WindowInput::Kind::kLeftDown:
      out.kind = Kind::kMouseDown;
      break;
    case WindowInput::Kind::kLeftUp:
      out.kind = Kind::kMouseUp;
      break;
    case WindowInput::Kind::kRightDown:
      out.kind = Kind::kRightMouseDown;
      break;
    case WindowInput::Kind::kRightUp:
      out.kind = Kind::kRightMouseUp;
      break;
  }
  out.has_point = true;
  out.point = StagePointOfWindow(event.x, event.y, event.window_width, event.window_height,
                                 stage_width, stage_height);
  return out;
}

std::vector<input::InputEvent> InputsFromWindow(std::span<const WindowInput> events,
                                                int stage_width, int stage_height) {
  std::vector<input::InputEvent> inputs;
  for (const WindowInput& given : events) {
    const std::optional<input::InputEvent> event =
        InputFromWindow(given, stage_width, stage_height);
    if (!event) continue;
    if (event->kind == input::InputEvent::Kind::kMove && !inputs.empty() &&
        inputs.back().kind == input::InputEvent::Kind::kMove) {
      inputs.back() = *event;
    } else {
      inputs.push_back(*event);
    }
  }
  return inputs;
}

}  // namespace player
