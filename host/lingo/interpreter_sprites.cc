// Sprite channels and the stage as scripts reach them: `sprite(n)` and its properties,
// `puppetSprite`, `intersects` and `within`, `the stage`, `the stageColor`.
#include <string>
#include <utility>

#include "host/lingo/interpreter.h"
#include "host/lingo/movie_references.h"
#include "host/lingo/scanner.h"
#include "host/lingo/sprite_properties.h"
#include "host/lingo/stage_reference.h"
#include "host/lingo/value_ops.h"
#include "host/sprites/sprite_geometry.h"

namespace host::lingo {
namespace {

std::string ChannelRange() {
  return "1 to " + std::to_string(sprites::SpriteChannels::kChannelCount);
}

}  // namespace

bool IsSpriteCall(std::string_view name) {
  return SameWord(name, "sprite") || SameWord(name, "puppetSprite");
}

int Interpreter::ChannelArgument(const MoaMmValue& value, std::string_view what) const {
  if (const SpriteReference* sprite = SpriteReferenceOf(value)) return sprite->channel();
  const std::int32_t channel = IntegerArgument(value, std::string(what));
  if (!sprites::SpriteChannels::IsChannel(channel)) {
    throw RuntimeFault(std::string(what) + " is a channel, " + ChannelRange() + ", got " +
                       std::to_string(channel));
  }
  return channel;
}

bool Interpreter::CallOnSprites(const Expr& expr, std::vector<Value>& args, Value* answer) {
  if (SameWord(expr.name, "sprite")) {
    if (args.size() != 1) {
      throw RuntimeFault("sprite() expects a channel number, got " + std::to_string(args.size()) +
                         " arguments");
    }
    const int channel = ChannelArgument(args[0].get(), "sprite()'s channel");
    *answer = Value::Adopt(MakeObject(new SpriteReference(channel)));
    return true;
  }
  if (SameWord(expr.name, "puppetSprite")) {
    if (args.size() != 2) {
      throw RuntimeFault("puppetSprite expects a channel and TRUE or FALSE, got " +
                         std::to_string(args.size()) + " argument" + (args.size() == 1 ? "" : "s"));
    }
    const int channel = ChannelArgument(args[0].get(), "puppetSprite's channel");
    stage_->channels.SetPuppet(channel, IsTrue(args[1].get()));
    *answer = Value();
    return true;
  }
  return false;
}

Value Interpreter::SpriteReferenceProperty(int channel, std::string_view name) const {
  if (SameWord(name, "spriteNum")) return Integer(channel);
  if (SameWord(name, "scriptInstanceList")) {
    Value list = Value::Adopt(MakeList());
    for (const Value& behaviour : behaviours_.Of(channel)) ListAppend(list.get(), behaviour.get());
    return list;
  }
  return SpriteProperty(SpriteScope{*stage_, services_.cast}, channel, name);
}

void Interpreter::SetSpriteReferenceProperty(int channel, std::string_view name,
                                             const Value& value) {
  if (SameWord(name, "spriteNum") || SameWord(name, "scriptInstanceList")) {
    throw RuntimeFault("the " + std::string(name) + " of sprite " + std::to_string(channel) +
                       " cannot be set: the score and the behaviours attached give it");
  }
  SetSpriteProperty(SpriteScope{*stage_, services_.cast}, channel, name, value.get());
}

// sprite(a).intersects(b) and sprite(a).within(b), b a sprite or its channel: their
// rectangles, as sprite_geometry.h compares them.
Value Interpreter::CallOnSprite(int channel, const Expr& expr, const std::vector<Value>& args) {
  const bool intersects = SameWord(expr.name, "intersects");
  if (!intersects && !SameWord(expr.name, "within")) {
    throw RuntimeFault("sprite " + std::to_string(channel) + " has no method '" + expr.name +
                       "': sprites answer intersects() and within()");
  }
  if (args.size() != 1) {
    throw RuntimeFault(expr.name + "() expects one sprite or channel, got " +
                       std::to_string(args.size()) + " arguments");
  }
  const int other = ChannelArgument(args[0].get(), expr.name + "()'s sprite");
  const SpriteScope scope{*stage_, services_.cast};
  const stage::StageRect a = SpriteRectOf(scope, channel);
  const stage::StageRect b = SpriteRectOf(scope, other);
  return Boolean(intersects ? sprites::RectsIntersect(a, b) : sprites::RectWithin(a, b));
}

Value Interpreter::StageProperty(std::string_view name) const {
  if (SameWord(name, "rect")) {
    return Value::Adopt(MakeRect(MoaRect{0, 0, clock_.stage_height, clock_.stage_width}));
  }
  if (SameWord(name, "bgColor")) return ColorValue(stage_->color);
  throw RuntimeFault("the stage has no property '" + std::string(name) +
                     "': it answers rect and bgColor");
}

}  // namespace host::lingo
