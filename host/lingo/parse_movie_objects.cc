// The movie's objects in dot syntax: `_movie.frame`, `_player.itemDelimiter`,
// `_system.milliseconds`, `_global.gScore`, `_mouse.mouseLoc`, `_key.keyPressed("a")`. Each
// member the player knows is read as the older form it stands for (`the frame`, a call of
// `updateStage`, the global gScore), so both forms run the same code. The members it does not
// know parse, and stop the movie when they run with "... is not available yet".
#include <string>

#include "host/lingo/parser_state.h"
#include "host/lingo/scanner.h"

namespace host::lingo {
namespace {

struct ObjectMember {
  std::string_view object;
  std::string_view member;
  enum { kTheProperty, kCommand } kind;
  // The `the` property or the command it stands for.
  std::string_view stands_for;
};

constexpr ObjectMember kMembers[] = {
    {"_movie", "frame", ObjectMember::kTheProperty, "frame"},
    {"_movie", "lastFrame", ObjectMember::kTheProperty, "lastFrame"},
    {"_movie", "frameLabel", ObjectMember::kTheProperty, "frameLabel"},
    {"_movie", "go", ObjectMember::kCommand, "go"},
    {"_movie", "play", ObjectMember::kCommand, "play"},
    {"_movie", "puppetTempo", ObjectMember::kCommand, "puppetTempo"},
    {"_movie", "marker", ObjectMember::kCommand, "marker"},
    {"_movie", "label", ObjectMember::kCommand, "label"},
    {"_movie", "path", ObjectMember::kTheProperty, "moviePath"},
    {"_movie", "name", ObjectMember::kTheProperty, "movieName"},
    {"_movie", "updateStage", ObjectMember::kCommand, "updateStage"},
    {"_player", "itemDelimiter", ObjectMember::kTheProperty, "itemDelimiter"},
    {"_player", "floatPrecision", ObjectMember::kTheProperty, "floatPrecision"},
    {"_player", "alert", ObjectMember::kCommand, "alert"},
    {"_system", "milliseconds", ObjectMember::kTheProperty, "milliseconds"},
    {"_system", "environmentPropList", ObjectMember::kTheProperty, "environmentPropList"},
    {"_mouse", "mouseH", ObjectMember::kTheProperty, "mouseH"},
    {"_mouse", "mouseV", ObjectMember::kTheProperty, "mouseV"},
    {"_mouse", "mouseLoc", ObjectMember::kTheProperty, "mouseLoc"},
    {"_mouse", "mouseDown", ObjectMember::kTheProperty, "mouseDown"},
    {"_mouse", "mouseUp", ObjectMember::kTheProperty, "mouseUp"},
    {"_mouse", "stillDown", ObjectMember::kTheProperty, "stillDown"},
    {"_mouse", "rightMouseDown", ObjectMember::kTheProperty, "rightMouseDown"},
    {"_mouse", "rightMouseUp", ObjectMember::kTheProperty, "rightMouseUp"},
    {"_mouse", "clickOn", ObjectMember::kTheProperty, "clickOn"},
    {"_mouse", "clickLoc", ObjectMember::kTheProperty, "clickLoc"},
    {"_mouse", "mouseMember", ObjectMember::kTheProperty, "mouseMember"},
    {"_key", "key", ObjectMember::kTheProperty, "key"},
    {"_key", "keyCode", ObjectMember::kTheProperty, "keyCode"},
    {"_key", "shiftDown", ObjectMember::kTheProperty, "shiftDown"},
    {"_key", "controlDown", ObjectMember::kTheProperty, "controlDown"},
    {"_key", "commandDown", ObjectMember::kTheProperty, "commandDown"},
    {"_key", "optionDown", ObjectMember::kTheProperty, "optionDown"},
    {"_key", "keyPressed", ObjectMember::kCommand, "keyPressed"},
};

constexpr std::string_view kObjects[] = {"_movie",  "_player", "_system",
                                         "_global", "_mouse",  "_key"};

}  // namespace

bool IsMovieObject(std::string_view word) {
  for (std::string_view object : kObjects) {
    if (SameWord(word, object)) return true;
  }
  return false;
}

// After the object's name: `.member` or `.member(args)`.
ExprPtr Parser::MovieObject(const Token& object) {
  Expect(TokenType::kDot, "'.' and a member after '" + object.text + "'");
  const Token member = Expect(TokenType::kWord, "a member's name after '" + object.text + ".'");
  auto e = std::make_unique<Expr>();
  e->line = member.line;
  // The global of that name, whether or not the handler declares it.
  if (SameWord(object.text, "_global")) {
    e->kind = ExprKind::kGlobal;
    e->name = member.text;
    e->slot = GlobalSlot(FoldWord(member.text));
    return e;
  }
  for (const ObjectMember& m : kMembers) {
    if (!SameWord(object.text, m.object) || !SameWord(member.text, m.member)) continue;
    e->name = m.stands_for;
    if (m.kind == ObjectMember::kCommand) {
      e->kind = ExprKind::kCall;
      e->operands = Arguments();
    } else {
      e->kind = ExprKind::kTheProperty;
    }
    return e;
  }
  e->kind = ExprKind::kUnavailable;
  e->name = "'" + object.text + "." + member.text + "' is not available yet";
  // Its arguments are parsed, so that the rest of the line reads on.
  if (Check(TokenType::kLeftParen)) e->operands = Arguments();
  return e;
}

}  // namespace host::lingo
