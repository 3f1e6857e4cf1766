// The score as scripts reach it: `go`, `marker()`, `label()`, the frame script and the events
// of one sprite channel.
#include <string>

#include "host/lingo/interpreter.h"
#include "host/lingo/scanner.h"
#include "host/lingo/value_ops.h"

namespace host::lingo {

bool Interpreter::CallOnScore(const Expr& expr, const std::vector<Value>& args, Value* answer) {
  if (!IsScoreCall(expr.name)) return false;
  const auto is = [&expr](std::string_view name) { return SameWord(expr.name, name); };
  *answer = Value();
  // `play done`: back to the frame that called `play`. With no `play` to end Director does
  // nothing, and neither does the player.
  if (is("play") && args.empty()) {
    if (!play_returns_.empty()) {
      pending_go_ = play_returns_.back();
      play_returns_.pop_back();
    }
    return true;
  }
  if (args.size() != 1) {
    throw RuntimeFault(expr.name + "() expects 1 argument, got " + std::to_string(args.size()));
  }
  const ScoreFrames& score = clock_.score;
  if (is("marker")) {
    const int steps = IntegerArgument(args[0].get(), "marker's count of labels");
    *answer = Integer(score.Marker(clock_.frame, steps));
    return true;
  }
  if (is("label")) {
    if (args[0].kind() != ValueKind::kString) {
      throw RuntimeFault("label() takes a label's name, got " + KindName(args[0].get()));
    }
    *answer = Integer(score.LabelFrame(StringOf(args[0].get())));
    return true;
  }
  if (is("puppetTempo")) {
    const int tempo = IntegerArgument(args[0].get(), "puppetTempo's frames a second");
    if (tempo < kMinTempo || tempo > kMaxTempo) {
      throw RuntimeFault("puppetTempo takes " + std::to_string(kMinTempo) + " to " +
                         std::to_string(kMaxTempo) + " frames a second, got " +
                         std::to_string(tempo));
    }
    clock_.tempo = tempo;
    return true;
  }
  const std::optional<int> target = ScoreTarget(expr.name, args[0]);
  if (!target) return true;
  // A `play` remembers where it was called from, for its `play done`; Director keeps a stack of
  // them, so a sequence may play another.
  if (is("play")) {
    if (play_returns_.size() >= kMaxPlayDepth) play_returns_.erase(play_returns_.begin());
    play_returns_.push_back(clock_.frame);
  }
  pending_go_ = *target;
  return true;
}

// Where `go` or `play` sends the playhead: a frame number, or a label's name. A place the score
// does not have is the author's mistake, so it stops the movie instead of leaving the playhead
// somewhere unexpected. Empty: the playhead stays where it is.
std::optional<int> Interpreter::ScoreTarget(const std::string& verb, const Value& where) const {
  const ScoreFrames& score = clock_.score;
  if (!score.scored) {
    // `go to the frame`, the one form a movie without a score has always had, stays put.
    if (where.kind() == ValueKind::kInteger && IntegerOf(where.get()) == clock_.frame) {
      return std::nullopt;
    }
    throw RuntimeFault(verb +
                       ": the movie has no score, so it plays one frame and only 'go to the "
                       "frame' stays there; a score.toml in the movie's folder gives it frames "
                       "and labels");
  }
  if (where.kind() == ValueKind::kString) {
    const std::string name(StringOf(where.get()));
    const int target = score.LabelFrame(name);
    if (target != 0) return target;
    std::string known;
    for (const auto& [frame, label] : score.labels) {
      known += (known.empty() ? "" : ", ") + ("\"" + label + "\"");
    }
    throw RuntimeFault(
        verb + ": no frame is labelled \"" + name + "\" (" +
        (known.empty() ? std::string("the score has no labels") : "labels: " + known) + ")");
  }
  if (where.kind() == ValueKind::kInteger || where.kind() == ValueKind::kFloat) {
    const int target = IntegerArgument(where.get(), verb + "'s frame");
    if (target < 1 || target > score.last_frame) {
      throw RuntimeFault(verb + ": frame " + std::to_string(target) +
                         " is outside the score, frames 1 to " + std::to_string(score.last_frame));
    }
    return target;
  }
  throw RuntimeFault(verb + " takes a frame number or a label, got " + KindName(where.get()));
}

Outcome Interpreter::SendSpriteEvent(int channel, std::string_view event) {
  return Protected(std::string(), [&] {
    return DispatchEvent(behaviours_.Of(channel), event, {}, EventReach::kNothingMore);
  });
}

Outcome Interpreter::SetFrameScript(std::string_view script) {
  return Protected(std::string(), [&] {
    frame_script_ = script.empty() ? Value() : MakeBehaviour(0, script, Value());
    return Value();
  });
}

Outcome Interpreter::SendFrameScriptEvent(std::string_view event) {
  return Protected(std::string(), [&] {
    if (frame_script_.kind() == ValueKind::kVoid) return Value();
    return DispatchEvent({frame_script_}, event, {}, EventReach::kNothingMore);
  });
}

}  // namespace host::lingo
