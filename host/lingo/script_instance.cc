#include "host/lingo/script_instance.h"

#include <utility>

#include "host/lingo/scanner.h"

namespace host::lingo {

void LiveInstances::CutCycles() {
  // Each instance is held while the properties go, so none is freed while another one is
  // being cleared; the last of them go as the references are dropped afterwards.
  std::vector<Value> held;
  held.reserve(all.size());
  for (ScriptInstance* instance : all) {
    instance->Retain();
    held.push_back(Value::Adopt(MakeObject(instance)));
  }
  for (Value& value : held) ScriptInstanceOf(value.get())->ClearProperties();
}

ScriptInstance::ScriptInstance(const Script& script, int number,
                               std::shared_ptr<LiveInstances> live)
    : script_(script), number_(number), live_(std::move(live)) {
  folded_names_.reserve(script.property_names.size());
  for (const std::string& name : script.property_names) {
    if (SameWord(name, "ancestor")) ancestor_slot_ = static_cast<int>(folded_names_.size());
    folded_names_.push_back(FoldWord(name));
  }
  values_.resize(folded_names_.size());
  live_->all.insert(this);
}

ScriptInstance::~ScriptInstance() { live_->all.erase(this); }

std::string ScriptInstance::Describe() const {
  return "<offspring \"" + script_.name + "\" " + std::to_string(number_) + ">";
}

ScriptInstance* ScriptInstance::Ancestor() const {
  if (ancestor_slot_ < 0) return nullptr;
  return ScriptInstanceOf(values_[static_cast<std::size_t>(ancestor_slot_)].get());
}

Value* ScriptInstance::FindProperty(std::string_view folded) {
  ScriptInstance* instance = this;
  for (int depth = 0; instance != nullptr && depth < kMaxAncestorDepth; ++depth) {
    for (std::size_t i = 0; i < instance->folded_names_.size(); ++i) {
      if (instance->folded_names_[i] == folded) return &instance->values_[i];
    }
    instance = instance->Ancestor();
  }
  return nullptr;
}

void ScriptInstance::SetProperty(std::string_view name, Value value) {
  const std::string folded = FoldWord(name);
  if (Value* found = FindProperty(folded)) {
    *found = std::move(value);
    return;
  }
  if (folded == "ancestor") ancestor_slot_ = static_cast<int>(folded_names_.size());
  folded_names_.push_back(folded);
  values_.push_back(std::move(value));
}

HandlerRef ScriptInstance::FindHandler(const std::string& folded) const {
  const ScriptInstance* instance = this;
  for (int depth = 0; instance != nullptr && depth < kMaxAncestorDepth; ++depth) {
    const auto found = instance->script_.handlers.find(folded);
    if (found != instance->script_.handlers.end()) {
      return HandlerRef{&found->second, &instance->script_};
    }
    instance = instance->Ancestor();
  }
  return HandlerRef{};
}

void ScriptInstance::ClearProperties() {
  // Moved out first: dropping a value may free instances that look at this one.
  std::vector<Value> dropped = std::move(values_);
  values_.assign(folded_names_.size(), Value());
  dropped.clear();
}

bool IsObjectCall(std::string_view name) {
  for (std::string_view call : {"script", "new", "call", "callAncestor", "handler", "sendSprite",
                                "sendAllSprites", "stopEvent"}) {
    if (SameWord(name, call)) return true;
  }
  return false;
}

ScriptInstance* ScriptInstanceOf(const MoaMmValue& value) {
  if (KindOf(value) != ValueKind::kObject) return nullptr;
  return dynamic_cast<ScriptInstance*>(ObjectOf(value));
}

const ScriptReference* ScriptReferenceOf(const MoaMmValue& value) {
  if (KindOf(value) != ValueKind::kObject) return nullptr;
  return dynamic_cast<const ScriptReference*>(ObjectOf(value));
}

}  // namespace host::lingo
