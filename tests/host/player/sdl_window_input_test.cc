// SDL's events as the stage window reports them, made by hand: no display is needed.
#include "host/player/sdl_window_input.h"

#include <gtest/gtest.h>

namespace player {
namespace {

// Builds SDL events by hand and checks what WindowInputFromSdl turns them into, so no display is
// needed. Key and Button value-initialise an SDL_Event and fill only the fields the conversion
// reads, leaving the rest zero. The tests cover how keys are named for both key-down and key-up,
// how mouse buttons and motion carry their point and the window size, and which events give the
// movie nothing.
SDL_Event Key(Uint32 type, SDL_Keycode code) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = code;
  return event;
}

// Sets only the button and its point; the window size is passed to WindowInputFromSdl separately,
// not through the event.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

TEST(SdlWindowInputTest, KeysAreNamedAsTheInputFileNamesThem) {
  struct Case {
    SDL_Keycode code;
    const char* name;
  };
  // Left and right modifiers share one name, so shift, control, option and command do not tell the
  // two sides apart.
  const Case cases[] = {
      {SDLK_a, "a"},
      {SDLK_z, "z"},
      {SDLK_1, "1"},
      {SDLK_SLASH, "/"},
      {SDLK_SPACE, "space"},
      {SDLK_RETURN, "return"},
      {SDLK_KP_ENTER, "enter"},
      {SDLK_TAB, "tab"},
      {SDLK_BACKSPACE, "backspace"},
      {SDLK_DELETE, "delete"},
      {SDLK_LEFT, "left"},
      {SDLK_UP, "up"},
      {SDLK_PAGEDOWN, "pagedown"},
      {SDLK_F1, "f1"},
      {SDLK_F12, "f12"},
      {SDLK_LSHIFT, "shift"},
      {SDLK_RSHIFT, "shift"},
      {SDLK_LCTRL, "control"},
      {SDLK_RALT, "option"},
      {SDLK_LGUI, "command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each key must give the same name whether pressed or released; only the kind changes with the
    // event type.
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      const std::optional<WindowInput> input = WindowInputFromSdl(Key(type, c.code), 640, 480);
      ASSERT_TRUE(input.has_value());
      EXPECT_EQ(input->kind,
                type == SDL_KEYDOWN ? WindowInput::Kind::kKeyDown : WindowInput::Kind::kKeyUp);
      EXPECT_EQ(input->key, c.name);
    }
  }
}

TEST(SdlWindowInputTest, TheMouseKeepsTheWindowsPointAndSize) {
  const std::optional<WindowInput> left =
      WindowInputFromSdl(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40), 800, 600);
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(left->kind, WindowInput::Kind::kLeftDown);
  EXPECT_EQ(left->x, 30);
  EXPECT_EQ(left->y, 40);
  EXPECT_EQ(left->window_width, 800);
  EXPECT_EQ(left->window_height, 600);
  const std::optional<WindowInput> right =
      WindowInputFromSdl(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 2), 800, 600);
  ASSERT_TRUE(right.has_value());
  EXPECT_EQ(right->kind, WindowInput::Kind::kRightUp);
  EXPECT_EQ(WindowInputFromSdl(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 2), 8, 6)->kind,
            WindowInput::Kind::kLeftUp);
  EXPECT_EQ(WindowInputFromSdl(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2), 8, 6)->kind,
            WindowInput::Kind::kRightDown);
  // A point outside the 800 x 600 window, left of it and below it, comes through unchanged rather
  // than clamped to the window.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = -5;
  motion.motion.y = 700;
  const std::optional<WindowInput> moved = WindowInputFromSdl(motion, 800, 600);
  ASSERT_TRUE(moved.has_value());
  EXPECT_EQ(moved->kind, WindowInput::Kind::kMove);
  EXPECT_EQ(moved->x, -5);
  EXPECT_EQ(moved->y, 700);
}

TEST(SdlWindowInputTest, WhatTheMovieIsNotToldAbout) {
  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Putting event.type in the failure message tells which of these six events was wrongly given an
  // input.
  for (const SDL_Event& event :
       {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1), Key(SDL_KEYDOWN, SDLK_ESCAPE),
        Key(SDL_KEYDOWN, SDLK_CAPSLOCK), Key(SDL_KEYUP, SDLK_KP_1), window, quit}) {
    EXPECT_FALSE(WindowInputFromSdl(event, 640, 480).has_value()) << event.type;
  }
}

}  // namespace
}  // namespace player
