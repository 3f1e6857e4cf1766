/*
 * Checks a parsed score against the movie's scripts and cast, turns behaviour parameters into
 * Lingo values, and plays the score's changes frame by frame. CheckScoreScripts and
 * CheckScoreMembers report the first bad reference with the score's file and line. ScorePlayback
 * keeps which span index plays in each channel (playing_) and which frame script is attached
 * (frame_script_). Enter compares these with each frame reached and sends endSprite and
 * beginSprite only for what changed; EndAll clears everything when the movie stops.
 */
#include "host/player/score_playback.h"

#include <utility>
#include <variant>

namespace player {
namespace {

using host::lingo::Outcome;

// "#red" becomes the interned symbol red, and "#" alone is too short, so it stays a string; a bool
// becomes integer 1 or 0.
MoaMmValue ScalarValue(const host::score::ParameterScalar& scalar, host::SymbolTable& symbols) {
  if (const auto* n = std::get_if<std::int64_t>(&scalar)) {
    return host::MakeInteger(static_cast<std::int32_t>(*n));
  }
  if (const auto* x = std::get_if<double>(&scalar)) return host::MakeFloat(*x);
  if (const auto* flag = std::get_if<bool>(&scalar)) return host::MakeInteger(*flag ? 1 : 0);
  const std::string& text = std::get<std::string>(scalar);
  if (text.size() > 1 && text[0] == '#') return host::MakeSymbol(symbols.Intern(text.substr(1)));
  return host::MakeString(text);
}

host::Status CheckUse(const host::score::Score& score, const host::score::BehaviourUse& use,
                      const host::lingo::Movie& movie) {
  // Messages start with the score's file and the use's line, as in "FILE:12: ".
  const std::string at = score.file + ":" + std::to_string(use.line) + ": ";
  const host::lingo::Script* script = host::lingo::FindScript(movie, use.script);
  if (script == nullptr) return host::HostError{at + "no script is named \"" + use.script + "\""};
  if (script->kind != host::lingo::ScriptKind::kBehaviour) {
    return host::HostError{at + host::lingo::NotABehaviour(*script)};
  }
  return host::Done{};
}

}  // namespace

host::Status CheckScoreScripts(const host::score::Score& score, const host::lingo::Movie& movie) {
  for (const host::score::FrameScript& frame_script : score.frame_scripts) {
    if (host::Status checked = CheckUse(score, frame_script.behaviour, movie); !checked.ok()) {
      return checked;
    }
  }
  for (const host::score::SpriteSpan& sprite : score.sprites) {
    for (const host::score::BehaviourUse& use : sprite.behaviours) {
      if (host::Status checked = CheckUse(score, use, movie); !checked.ok()) return checked;
    }
  }
  return host::Done{};
}

host::Status CheckScoreMembers(const host::score::Score& score, const cast::CastLibrary* cast) {
  for (const host::score::SpriteSpan& sprite : score.sprites) {
    const auto* name = sprite.member ? std::get_if<std::string>(&*sprite.member) : nullptr;
    // Numbered members and sprites without a member pass. A named member passes only when a cast
    // exists and Find gives a nonzero number, so with a null cast every name is an error.
    if (name == nullptr || (cast != nullptr && cast->Find(*name) != 0)) continue;
    return host::HostError{score.file + ":" + std::to_string(sprite.line) +
                           ": no member of the cast is named \"" + *name +
                           "\" (the members are the pictures of the movie's cast/ folder)"};
  }
  return host::Done{};
}

host::lingo::ScoreFrames FramesOf(const host::score::Score& score) {
  host::lingo::ScoreFrames frames;
  frames.scored = true;
  frames.last_frame = score.frame_count;
  frames.labels = score.labels;
  return frames;
}

host::Value ParametersOf(const host::score::BehaviourUse& use, host::SymbolTable& symbols) {
  host::Value list = host::Value::Adopt(host::MakePropList());
  for (const host::score::Parameter& parameter : use.parameters) {
    MoaMmValue value;
    // An array parameter becomes a linear list of its converted elements; any other parameter uses
    // only its first value, so its values must not be empty.
    if (parameter.is_list) {
      value = host::MakeList();
      for (const host::score::ParameterScalar& element : parameter.values) {
        MoaMmValue made = ScalarValue(element, symbols);
        // host::Release drops this function's own reference to the element once ListAppend has
        // taken it.
        host::ListAppend(value, made);
        host::Release(made);
      }
    } else {
      value = ScalarValue(parameter.values.front(), symbols);
    }
    // Parameters are added as symbol-keyed entries in the order the score lists them.
    host::PropListOf(list.get())
        .emplace_back(host::MakeSymbol(symbols.Intern(parameter.name)), value);
  }
  return list;
}

Outcome ScorePlayback::Enter(int frame) {
  // Ends first, highest channel last, so that a sprite's end never sees its successor begun.
  std::vector<int> ending;
  // Channels to end are collected first because EndSprite erases from playing_, which must not
  // change while it is being iterated.
  for (const auto& [channel, index] : playing_) {
    if (!score_.sprites[index].frames.Holds(frame)) ending.push_back(channel);
  }
  for (const int channel : ending) {
    // On failure Enter returns at once; the channels not yet ended stay in playing_.
    if (Outcome ended = EndSprite(channel); !ended.ok()) return ended;
  }
  int frame_script = -1;
  // If several frame-script stretches hold the frame, the one latest in score_.frame_scripts wins;
  // -1 means none.
  for (std::size_t i = 0; i < score_.frame_scripts.size(); ++i) {
    if (score_.frame_scripts[i].frames.Holds(frame)) frame_script = static_cast<int>(i);
  }
  // Comparing indices means that a jump within the same stretch keeps the frame script and sends
  // it no new beginSprite.
  const bool new_frame_script = frame_script != frame_script_;
  if (new_frame_script) {
    if (Outcome ended = EndFrameScript(); !ended.ok()) return ended;
  }
  std::vector<int> beginning;
  for (std::size_t i = 0; i < score_.sprites.size(); ++i) {
    const host::score::SpriteSpan& sprite = score_.sprites[i];
    // A channel already playing keeps its span, which is how a go inside a span keeps its sprite;
    // of two spans for one channel and frame, the earlier index wins.
    if (!sprite.frames.Holds(frame) || playing_.contains(sprite.channel)) continue;
    // Recorded before the behaviours attach, so a failed attach still leaves the channel in
    // playing_ to be ended later.
    playing_.emplace(sprite.channel, i);
    beginning.push_back(sprite.channel);
    // Set before the behaviours come, so that they find their sprite in place.
    if (channels_ != nullptr) channels_->BeginSpan(sprite.channel, SpanOf(sprite));
    for (const host::score::BehaviourUse& use : sprite.behaviours) {
      Outcome attached =
          interpreter_.AttachBehaviour(sprite.channel, use.script, ParametersOf(use, symbols_));
      if (!attached.ok()) return attached;
    }
  }
  // Runs after the new spans are set, so a released channel that a span now holds gets that span
  // back, and one with no span is cleared.
  ReclaimReleased();
  if (new_frame_script && frame_script >= 0) {
    // frame_script_ is set only once SetFrameScript succeeds; on failure it stays -1, so the next
    // Enter finds a change and tries again.
    Outcome made = interpreter_.SetFrameScript(
        score_.frame_scripts[static_cast<std::size_t>(frame_script)].behaviour.script);
    if (!made.ok()) return made;
    frame_script_ = frame_script;
  }
  // beginSprite goes out only after every new channel has its behaviours, in the order the spans
  // appear in the score; the frame script's beginSprite comes last.
  for (const int channel : beginning) {
    if (Outcome begun = interpreter_.SendSpriteEvent(channel, "beginSprite"); !begun.ok()) {
      return begun;
    }
  }
  if (new_frame_script && frame_script >= 0) {
    return interpreter_.SendFrameScriptEvent("beginSprite");
  }
  return Outcome{};
}

Outcome ScorePlayback::EndAll() {
  // Always ends the first remaining entry because EndSprite erases it, so channels end from lowest
  // to highest, and the frame script ends after them.
  while (!playing_.empty()) {
    if (Outcome ended = EndSprite(playing_.begin()->first); !ended.ok()) return ended;
  }
  return EndFrameScript();
}

Outcome ScorePlayback::EndSprite(int channel) {
  // The detach and EndSpan follow whatever the event returns, so even a failing endSprite leaves
  // the channel cleared.
  playing_.erase(channel);
  Outcome ended = interpreter_.SendSpriteEvent(channel, "endSprite");
  interpreter_.DetachBehaviours(channel);
  // The sprite is still there for its endSprite, and goes after.
  if (channels_ != nullptr) channels_->EndSpan(channel);
  return ended;
}

sprites::SpanSprite ScorePlayback::SpanOf(const host::score::SpriteSpan& span) const {
  sprites::SpanSprite sprite;
  // A numbered member is used as it is. A named one is looked up, and with no cast the member
  // keeps SpanSprite's default.
  if (span.member) {
    if (const auto* number = std::get_if<std::int64_t>(&*span.member)) {
      sprite.member = static_cast<int>(*number);
    } else if (cast_ != nullptr) {
      sprite.member = cast_->Find(std::get<std::string>(*span.member));
    }
  }
  sprite.loc_h = span.loc_h;
  sprite.loc_v = span.loc_v;
  sprite.ink = span.ink;
  sprite.blend = span.blend;
  return sprite;
}

void ScorePlayback::ReclaimReleased() {
  if (channels_ == nullptr) return;
  // A channel whose puppet went off while its span still plays returns to the span's member,
  // position, ink and blend.
  for (const int channel : channels_->TakeReleased()) {
    if (const auto playing = playing_.find(channel); playing != playing_.end()) {
      channels_->BeginSpan(channel, SpanOf(score_.sprites[playing->second]));
    } else {
      channels_->EndSpan(channel);
    }
  }
}

Outcome ScorePlayback::EndFrameScript() {
  if (frame_script_ < 0) return Outcome{};
  frame_script_ = -1;
  Outcome ended = interpreter_.SendFrameScriptEvent("endSprite");
  // Detached only after its endSprite: a failure there still leaves no frame script behind.
  Outcome dropped = interpreter_.SetFrameScript("");
  // An endSprite failure is reported ahead of any failure from dropping the script.
  return ended.ok() ? dropped : ended;
}

}  // namespace player
