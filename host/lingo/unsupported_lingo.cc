#include "host/lingo/unsupported_lingo.h"

#include <span>

#include "host/lingo/scanner.h"

namespace host::lingo {
namespace {

bool AnyOf(std::string_view word, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    if (SameWord(word, name)) return true;
  }
  return false;
}

struct Unsupported {
  std::string_view name;
  std::string_view message;
};

// Director's functions and commands that authors reach for most, with what to do instead
// where there is something.
constexpr Unsupported kCalls[] = {
    {"timeout", "'timeout' is not supported yet: count frames in exitFrame instead"},
};

// What the player leaves out for good: the network, transitions and palettes.
constexpr std::string_view kNetLingo[] = {
    "getNetText",      "postNetText",      "netTextResult", "netDone",     "netError",
    "preloadNetThing", "downloadNetThing", "gotoNetMovie",  "gotoNetPage", "getStreamStatus",
};
constexpr Unsupported kLeftOut[] = {
    {"puppetTransition",
     "'puppetTransition' is not available in this player: it draws no transitions"},
    {"puppetPalette", "'puppetPalette' is not available in this player: it draws no palettes"},
};

// Xtras that movies load by name and the player has no stand-in for.
constexpr Unsupported kLeftOutXtras[] = {
    {"FileIO",
     "the FileIO Xtra is not available in this player: it reads and writes no files "
     "for scripts"},
    {"Multiuser", "the Multiuser Xtra is not available in this player: it has no network"},
};

constexpr std::string_view kMovieProperties[] = {
    "date",      "time",    "result",   "colorDepth",          "exitLock",    "lastClick",
    "lastEvent", "lastKey", "lastRoll", "keyboardFocusSprite", "traceScript", "randomSeed",
};

// The message of the entry named `name`, or "".
std::string MessageFor(std::span<const Unsupported> table, std::string_view name) {
  for (const Unsupported& entry : table) {
    if (SameWord(name, entry.name)) return std::string(entry.message);
  }
  return "";
}

}  // namespace

std::string UnsupportedStatement(std::string_view word) {
  if (SameWord(word, "property")) {
    return "'property' declarations go at the top of a parent script or behaviour, outside its "
           "handlers";
  }
  return "";
}

bool IsScoreObject(std::string_view word) {
  return AnyOf(word, {"sprite", "member", "field", "castLib", "cast", "script", "sound", "window",
                      "channel"});
}

std::string UnsupportedScoreObject(std::string_view word) {
  return "'" + std::string(word) +
         "' is not available yet: scripts here reach the score, its sprites and the cast's "
         "members, not sounds or windows";
}

std::string UnsupportedCall(std::string_view name) {
  if (IsScoreObject(name)) return UnsupportedScoreObject(name);
  if (std::string message = MessageFor(kCalls, name); !message.empty()) return message;
  if (std::string message = MessageFor(kLeftOut, name); !message.empty()) return message;
  for (std::string_view net : kNetLingo) {
    if (SameWord(name, net)) {
      return "'" + std::string(net) +
             "' is net Lingo, which this player leaves out: it has no network";
    }
  }
  return "";
}

std::string UnavailableXtra(std::string_view name) { return MessageFor(kLeftOutXtras, name); }

std::string UnsupportedMovieProperty(std::string_view name) {
  for (std::string_view property : kMovieProperties) {
    if (SameWord(name, property)) return "'the " + std::string(name) + "' is not supported yet";
  }
  return "";
}

}  // namespace host::lingo
