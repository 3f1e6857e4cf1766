// Key names as the --input file and the window give them, and the codes and characters a movie
// reads for them.
#include "host/input/keys.h"

#include <gtest/gtest.h>

namespace input {
namespace {

TEST(KeysTest, NamesGiveTheKeyItsCodeAndWhatItTypes) {
  struct Case {
    const char* text;
    int code;
    char typed;  // plain, or shifted when the name asks for shift
    bool shifted;
    Modifier modifier;
  };
  const Case cases[] = {
      {"a", 0, 'a', false, Modifier::kNone},        {"A", 0, 'A', true, Modifier::kNone},
      {"z", 6, 'z', false, Modifier::kNone},        {"b", 11, 'b', false, Modifier::kNone},
      {"1", 18, '1', false, Modifier::kNone},       {"!", 18, '!', true, Modifier::kNone},
      {"0", 29, '0', false, Modifier::kNone},       {"/", 44, '/', false, Modifier::kNone},
      {"?", 44, '?', true, Modifier::kNone},        {"+", 24, '+', true, Modifier::kNone},
      {"#", 20, '#', true, Modifier::kNone},        {"space", 49, ' ', false, Modifier::kNone},
      {"Return", 36, '\r', false, Modifier::kNone}, {"\r", 36, '\r', false, Modifier::kNone},
      {"enter", 76, 3, false, Modifier::kNone},     {"tab", 48, '\t', false, Modifier::kNone},
      {"backspace", 51, 8, false, Modifier::kNone}, {"DELETE", 117, 127, false, Modifier::kNone},
      {"del", 117, 127, false, Modifier::kNone},    {"escape", 53, 27, false, Modifier::kNone},
      {"esc", 53, 27, false, Modifier::kNone},      {"left", 123, 28, false, Modifier::kNone},
      {"right", 124, 29, false, Modifier::kNone},   {"up", 126, 30, false, Modifier::kNone},
      {"down", 125, 31, false, Modifier::kNone},    {"f1", 122, 16, false, Modifier::kNone},
      {"F12", 111, 16, false, Modifier::kNone},     {"shift", 56, 0, false, Modifier::kShift},
      {"ctrl", 59, 0, false, Modifier::kControl},   {"control", 59, 0, false, Modifier::kControl},
      {"cmd", 55, 0, false, Modifier::kCommand},    {"alt", 58, 0, false, Modifier::kOption},
      {"option", 58, 0, false, Modifier::kOption},  {" ", 49, ' ', false, Modifier::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<NamedKey> key = KeyNamed(c.text);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->key->code, c.code);
    EXPECT_EQ(key->shifted, c.shifted);
    EXPECT_EQ(key->shifted ? key->key->shifted : key->key->character, c.typed);
    EXPECT_EQ(key->key->modifier, c.modifier);
    EXPECT_EQ(KeyWithCode(c.code), key->key);
  }
}

TEST(KeysTest, AnythingElseNamesNoKey) {
  for (const char* text : {"", "aa", "spacebar", "f13", "shift+a", "\x02", "\xc3\xa9"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(KeyNamed(text).has_value());
  }
  EXPECT_EQ(KeyWithCode(10), nullptr);
  EXPECT_EQ(KeyWithCode(-1), nullptr);
}

TEST(KeysTest, EachModifierHasItsKey) {
  for (const Modifier m :
       {Modifier::kShift, Modifier::kControl, Modifier::kCommand, Modifier::kOption}) {
    const Key* key = KeyWithCode(ModifierKeyCode(m));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->modifier, m);
  }
  EXPECT_EQ(ModifierKeyCode(Modifier::kNone), -1);
}

}  // namespace
}  // namespace input
