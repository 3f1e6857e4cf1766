/*
 * Holds a fixed table of keys and answers lookups on it by name, by typed character, by code or by
 * modifier. KeyNamed reads a single character as the key that types it, plain or shifted, and
 * reads longer text as a name after replacing any alias. KeyWithCode and ModifierKeyCode scan the
 * same table. Every pointer handed out points into that static table, so it stays valid for the
 * whole program.
 */
#include "host/input/keys.h"

#include "host/loader/lingo_method_table.h"

namespace input {
namespace {

// Director reports key codes as the Macintosh keyboard numbers them, on Windows too, so a
// movie's `the keyCode` tests run the same everywhere.
constexpr Key kKeys[] = {
    {"a", 0, 'a', 'A'},
    {"s", 1, 's', 'S'},
    {"d", 2, 'd', 'D'},
    {"f", 3, 'f', 'F'},
    {"h", 4, 'h', 'H'},
    {"g", 5, 'g', 'G'},
    {"z", 6, 'z', 'Z'},
    {"x", 7, 'x', 'X'},
    {"c", 8, 'c', 'C'},
    {"v", 9, 'v', 'V'},
    {"b", 11, 'b', 'B'},
    {"q", 12, 'q', 'Q'},
    {"w", 13, 'w', 'W'},
    {"e", 14, 'e', 'E'},
    {"r", 15, 'r', 'R'},
    {"y", 16, 'y', 'Y'},
    {"t", 17, 't', 'T'},
    {"1", 18, '1', '!'},
    {"2", 19, '2', '@'},
    {"3", 20, '3', '#'},
    {"4", 21, '4', '$'},
    {"6", 22, '6', '^'},
    {"5", 23, '5', '%'},
    {"=", 24, '=', '+'},
    {"9", 25, '9', '('},
    {"7", 26, '7', '&'},
    {"-", 27, '-', '_'},
    {"8", 28, '8', '*'},
    {"0", 29, '0', ')'},
    {"]", 30, ']', '}'},
    {"o", 31, 'o', 'O'},
    {"u", 32, 'u', 'U'},
    {"[", 33, '[', '{'},
    {"i", 34, 'i', 'I'},
    {"p", 35, 'p', 'P'},
    {"l", 37, 'l', 'L'},
    {"j", 38, 'j', 'J'},
    {"'", 39, '\'', '"'},
    {"k", 40, 'k', 'K'},
    {";", 41, ';', ':'},
    {"\\", 42, '\\', '|'},
    {",", 43, ',', '<'},
    {"/", 44, '/', '?'},
    {"n", 45, 'n', 'N'},
    {"m", 46, 'm', 'M'},
    {".", 47, '.', '>'},
    {"`", 50, '`', '~'},
    // The keys that type control characters give them plain and shifted alike; the arrows
    // type Director's 28 to 31, the function keys 16.
    {"return", 36, '\r', '\r'},
    {"tab", 48, '\t', '\t'},
    {"space", 49, ' ', ' '},
    {"backspace", 51, '\b', '\b'},
    {"escape", 53, 27, 27},
    {"enter", 76, 3, 3},
    {"home", 115, 1, 1},
    {"pageup", 116, 11, 11},
    {"delete", 117, 127, 127},
    {"end", 119, 4, 4},
    {"pagedown", 121, 12, 12},
    {"left", 123, 28, 28},
    {"right", 124, 29, 29},
    {"down", 125, 31, 31},
    {"up", 126, 30, 30},
    {"f1", 122, 16, 16},
    {"f2", 120, 16, 16},
    {"f3", 99, 16, 16},
    {"f4", 118, 16, 16},
    {"f5", 96, 16, 16},
    {"f6", 97, 16, 16},
    {"f7", 98, 16, 16},
    {"f8", 100, 16, 16},
    {"f9", 101, 16, 16},
    {"f10", 109, 16, 16},
    {"f11", 103, 16, 16},
    {"f12", 111, 16, 16},
    {"command", 55, 0, 0, Modifier::kCommand},
    {"shift", 56, 0, 0, Modifier::kShift},
    {"option", 58, 0, 0, Modifier::kOption},
    {"control", 59, 0, 0, Modifier::kControl},
};

// The other names people write for the modifiers and a few keys.
struct Alias {
  std::string_view alias;
  // The table name that stands in for the alias before the name lookup.
  std::string_view name;
};
constexpr Alias kAliases[] = {
    {"ctrl", "control"}, {"cmd", "command"}, {"alt", "option"},
    {"esc", "escape"},   {"del", "delete"},
};

}  // namespace

std::optional<NamedKey> KeyNamed(std::string_view text) {
  // One character is looked up by what the keys type. Modifiers are skipped, so a NUL character
  // names no key, and the first match in table order wins, so character 16 names f1.
  if (text.size() == 1) {
    const char c = text[0];
    for (const Key& key : kKeys) {
      if (key.modifier != Modifier::kNone) continue;
      if (key.character == c) return NamedKey{&key, false};
      // Example: for "!", the 1 key's plain '1' does not match but its shifted '!' does, giving
      // that key with shifted true. A key that types the same character plain and shifted, such as
      // space, always matches on the line above, with shifted false.
      if (key.shifted == c) return NamedKey{&key, true};
    }
    return std::nullopt;
  }
  std::string_view name = text;
  for (const Alias& alias : kAliases) {
    // A matching alias replaces the text with its table name, so "esc" is then looked up as
    // "escape".
    if (host::SameLingoName(text, alias.alias)) name = alias.name;
  }
  for (const Key& key : kKeys) {
    // Only table names longer than one character are compared here; single-character keys are
    // reached through the branch above.
    if (key.name.size() > 1 && host::SameLingoName(name, key.name)) return NamedKey{&key, false};
  }
  return std::nullopt;
}

// A linear scan that answers the first key with that code, or null for any code missing from the
// table, such as 10.
const Key* KeyWithCode(int code) {
  for (const Key& key : kKeys) {
    if (key.code == code) return &key;
  }
  return nullptr;
}

// kNone is refused before the comparison, so it gives -1, which InputState::Holds reports as not
// held.
int ModifierKeyCode(Modifier modifier) {
  for (const Key& key : kKeys) {
    if (modifier != Modifier::kNone && key.modifier == modifier) return key.code;
  }
  return -1;
}

// A fixed string, not built from kKeys or kAliases, so a key added to the table shows up here only
// if it is also written into this text.
std::string_view KeyNameList() {
  return "a printable character, space, return, enter, tab, backspace, delete, escape, left, "
         "right, up, down, home, end, pageup, pagedown, f1 to f12, shift, control (ctrl), "
         "command (cmd), option (alt)";
}

}  // namespace input
