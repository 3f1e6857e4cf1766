#include "host/lingo/unsupported_lingo.h"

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
    {"sendSprite", "'sendSprite' is not supported yet: the player has no score or sprites"},
    {"sendAllSprites", "'sendAllSprites' is not supported yet: the player has no score or sprites"},
    {"call", "'call' is not supported yet: call the handler by its name"},
    {"callAncestor", "'callAncestor' is not supported yet: there are no parent scripts"},
    {"puppetSprite", "'puppetSprite' is not supported yet: the player has no score or sprites"},
    {"puppetTempo", "'puppetTempo' is not supported yet: give the tempo with --fps"},
    {"timeout", "'timeout' is not supported yet: count frames in exitFrame instead"},
};

constexpr std::string_view kMovieProperties[] = {
    "mouseH",
    "mouseV",
    "mouseLoc",
    "mouseDown",
    "key",
    "keyCode",
    "date",
    "time",
    "result",
    "colorDepth",
    "exitLock",
    "stage",
    "lastClick",
    "lastEvent",
    "lastKey",
    "lastRoll",
    "rollover",
    "clickOn",
    "keyboardFocusSprite",
    "actorList",
    "traceScript",
    "randomSeed",
};

}  // namespace

std::string UnsupportedStatement(std::string_view word) {
  if (SameWord(word, "property")) {
    return "parent scripts ('property' declarations) are not supported yet: a movie script "
           "holds handlers and globals";
  }
  return "";
}

bool IsScoreObject(std::string_view word) {
  return AnyOf(word, {"sprite", "member", "field", "castLib", "cast", "script", "sound", "window",
                      "channel"});
}

std::string UnsupportedScoreObject(std::string_view word) {
  return "'" + std::string(word) +
         "' is not available yet: movie scripts here reach no score, sprites or cast members "
         "(the Xtra's methods take member numbers)";
}

std::string UnsupportedCall(std::string_view name) {
  if (IsScoreObject(name)) return UnsupportedScoreObject(name);
  for (const Unsupported& call : kCalls) {
    if (SameWord(name, call.name)) return std::string(call.message);
  }
  return "";
}

std::string UnsupportedMovieProperty(std::string_view name) {
  for (std::string_view property : kMovieProperties) {
    if (SameWord(name, property)) return "'the " + std::string(name) + "' is not supported yet";
  }
  return "";
}

}  // namespace host::lingo
