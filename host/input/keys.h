// The keys a movie can be told about, by the names the --input file and the window use: each
// with Director's key code (the same numbers on every platform, `the keyCode`) and the character
// `the key` gives for it, plain and with shift held (a US keyboard). Any thread.
#pragma once

#include <optional>
#include <string_view>

namespace input {

enum class Modifier { kNone, kShift, kControl, kCommand, kOption };

struct Key {
  std::string_view name;
  int code = 0;
  // What `the key` answers, and with shift held; 0 for a modifier, which types nothing.
  char character = 0;
  char shifted = 0;
  Modifier modifier = Modifier::kNone;
};

// One key and whether the text that named it also asks for shift, as "A" or "!" do.
struct NamedKey {
  const Key* key = nullptr;
  bool shifted = false;
};

// The key named `text`: a name of several letters, in any case ("space", "Return", "left",
// "f1", "shift", "ctrl", "cmd", "alt"), or one character, which names the key that types it
// ("a", "A", "1", "!", "/", "\r"). Nothing for anything else.
std::optional<NamedKey> KeyNamed(std::string_view text);

// The code of the modifier's key; -1 for kNone.
int ModifierKeyCode(Modifier modifier);

// The key with Director's key code `code`, or null.
const Key* KeyWithCode(int code);

// The names a key can be given by, for the messages that list them.
std::string_view KeyNameList();

}  // namespace input
