/*
 * Converts SDL mouse and keyboard events into WindowInput records for the movie, copying the given
 * window size onto each one. Mouse motion and left or right button events become moves and presses
 * at SDL's coordinates. Key events become named key presses through KeyName, which uses the
 * character for printable keys and kNamedKeys for the rest. Other buttons, Escape, keys without a
 * name and every other event type give nullopt.
 */
#include "host/player/sdl_window_input.h"

#include <string_view>

namespace player {
namespace {

struct NamedSdlKey {
  SDL_Keycode code;
  std::string_view name;
};

// The keys SDL does not name by the character they type, by the names input/keys.h knows.
constexpr NamedSdlKey kNamedKeys[] = {
    {SDLK_RETURN, "return"},
    {SDLK_KP_ENTER, "enter"},
    {SDLK_TAB, "tab"},
    {SDLK_SPACE, "space"},
    {SDLK_BACKSPACE, "backspace"},
    {SDLK_DELETE, "delete"},
    {SDLK_LEFT, "left"},
    {SDLK_RIGHT, "right"},
    {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},
    {SDLK_HOME, "home"},
    {SDLK_END, "end"},
    {SDLK_PAGEUP, "pageup"},
    {SDLK_PAGEDOWN, "pagedown"},
    {SDLK_F1, "f1"},
    {SDLK_F2, "f2"},
    {SDLK_F3, "f3"},
    {SDLK_F4, "f4"},
    {SDLK_F5, "f5"},
    {SDLK_F6, "f6"},
    {SDLK_F7, "f7"},
    {SDLK_F8, "f8"},
    {SDLK_F9, "f9"},
    {SDLK_F10, "f10"},
    {SDLK_F11, "f11"},
    {SDLK_F12, "f12"},
    {SDLK_LSHIFT, "shift"},
    {SDLK_RSHIFT, "shift"},
    {SDLK_LCTRL, "control"},
    {SDLK_RCTRL, "control"},
    {SDLK_LALT, "option"},
    {SDLK_RALT, "option"},
    {SDLK_LGUI, "command"},
    {SDLK_RGUI, "command"},
};

// SDL names a key that types a character by that character, unshifted ('a', '1', '/').
std::string KeyName(SDL_Keycode code) {
  // Printable ASCII from '!' to '~' names itself; space (32) falls outside this range and gets
  // "space" from the table.
  if (code > ' ' && code < 127) return std::string(1, static_cast<char>(code));
  for (const NamedSdlKey& key : kNamedKeys) {
    // Left and right modifiers share a name, so either shift key gives "shift".
    if (key.code == code) return std::string(key.name);
  }
  // An empty name makes the caller drop the key.
  return "";
}

}  // namespace

std::optional<WindowInput> WindowInputFromSdl(const SDL_Event& event, int window_width,
                                              int window_height) {
  WindowInput out;
  out.window_width = window_width;
  out.window_height = window_height;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      out.kind = WindowInput::Kind::kMove;
      out.x = event.motion.x;
      out.y = event.motion.y;
      return out;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (event.button.button == SDL_BUTTON_LEFT) {
        out.kind = down ? WindowInput::Kind::kLeftDown : WindowInput::Kind::kLeftUp;
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        out.kind = down ? WindowInput::Kind::kRightDown : WindowInput::Kind::kRightUp;
      } else {
        // Middle and extra buttons are dropped.
        return std::nullopt;
      }
      out.x = event.button.x;
      out.y = event.button.y;
      return out;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Escape is never passed to the movie as a key.
      if (event.key.keysym.sym == SDLK_ESCAPE) return std::nullopt;
      out.key = KeyName(event.key.keysym.sym);
      if (out.key.empty()) return std::nullopt;
      out.kind =
          event.type == SDL_KEYDOWN ? WindowInput::Kind::kKeyDown : WindowInput::Kind::kKeyUp;
      return out;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace player
