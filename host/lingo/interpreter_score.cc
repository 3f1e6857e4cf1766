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
  if (args.size() != 1) {
    throw RuntimeFault(expr.name + "() expects 1 argument, got " + std::to_string(args.size()));
  }
  const ScoreFrames& score = clock_.score;
  *answer = Value();
  if (is("marker")) {
    const int steps = IntegerArgument(args[0].get(), "marker's count of labels");
    *answer = Value::Adopt(MakeInteger(score.Marker(clock_.frame, steps)));
    return true;
  }
  if (is("label")) {
    if (args[0].kind() != ValueKind::kString) {
      throw RuntimeFault("label() takes a label's name, got " + KindName(args[0].get()));
    }
    *answer = Value::Adopt(MakeInteger(score.LabelFrame(StringOf(args[0].get()))));
    return true;
  }
  // `go`: a frame number, or a label's name. A place the score does not have is the author's
  // mistake, so it stops the movie instead of leaving the playhead somewhere unexpected.
  if (!score.scored) {
    // `go to the frame`, the one form a movie without a score has always had, stays put.
    if (args[0].kind() == ValueKind::kInteger && IntegerOf(args[0].get()) == clock_.frame) {
      return true;
    }
    throw RuntimeFault(
        "go: the movie has no score, so it plays one frame and only 'go to the frame' stays "
        "there; a score.toml in the movie's folder gives it frames and labels");
  }
  int target = 0;
  if (args[0].kind() == ValueKind::kString) {
    const std::string name(StringOf(args[0].get()));
    target = score.LabelFrame(name);
    if (target == 0) {
      std::string known;
      for (const auto& [frame, label] : score.labels) {
        known += (known.empty() ? "" : ", ") + ("\"" + label + "\"");
      }
      throw RuntimeFault(
          "go: no frame is labelled \"" + name + "\" (" +
          (known.empty() ? std::string("the score has no labels") : "labels: " + known) + ")");
    }
  } else if (args[0].kind() == ValueKind::kInteger || args[0].kind() == ValueKind::kFloat) {
    target = IntegerArgument(args[0].get(), "go's frame");
    if (target < 1 || target > score.last_frame) {
      throw RuntimeFault("go: frame " + std::to_string(target) +
                         " is outside the score, frames 1 to " + std::to_string(score.last_frame));
    }
  } else {
    throw RuntimeFault("go takes a frame number or a label, got " + KindName(args[0].get()));
  }
  pending_go_ = target;
  return true;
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
