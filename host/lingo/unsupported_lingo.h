// Lingo that Director authors often write but this player does not understand yet, each with
// the message that names it. A script that uses one stops with "... is not supported yet" at its
// line, instead of a syntax error about whatever word came next.
#pragma once

#include <string>
#include <string_view>

namespace host::lingo {

// For a statement starting with `word` that the player cannot run (`property`): the message;
// else "".
std::string UnsupportedStatement(std::string_view word);

// sprite, member, field, castLib, script, sound, window: the score's objects, which movie
// scripts here cannot reach.
bool IsScoreObject(std::string_view word);
std::string UnsupportedScoreObject(std::string_view word);

// For a function or command Director has and the player does not (sprite, sendSprite,
// ...): the message; else "".
std::string UnsupportedCall(std::string_view name);

// For a movie property Director has and the player does not (`the mouseH`, `the date`, ...):
// the message; else "".
std::string UnsupportedMovieProperty(std::string_view name);

// Why the player has no Xtra of this name, for the Xtras it leaves out for good; "" otherwise.
std::string UnavailableXtra(std::string_view name);

}  // namespace host::lingo
