// Script values: `script "name"`, the script itself, and the instances `new` makes of a parent
// script or a behaviour. An instance is the script it runs plus one value per property; its
// `ancestor` property, when it holds another instance, lends it that instance's handlers and
// properties.
//
// Instances are reference-counted like lists, so an instance that holds itself (through the
// actorList, a property or a list) would never go: every instance is listed in its movie's
// LiveInstances, which cuts such cycles when the movie stops. Host thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "host/lingo/syntax_tree.h"
#include "host/values/value.h"

namespace host::lingo {

class ScriptInstance;

// A handler and the script it belongs to.
struct HandlerRef {
  const Handler* handler = nullptr;
  const Script* script = nullptr;
  explicit operator bool() const { return handler != nullptr; }
};

// Ancestors deeper than this are taken for an ancestor chain that loops back on itself.
inline constexpr int kMaxAncestorDepth = 100;

// `script "name"`: shown as Director shows it, `(script "name")`.
class ScriptReference final : public HostObject {
 public:
  explicit ScriptReference(const Script& script) : script_(script) {}
  std::string Describe() const override { return "(script \"" + script_.name + "\")"; }
  const Script& script() const { return script_; }

 private:
  const Script& script_;
};

// Every instance of a movie that is still alive.
struct LiveInstances {
  std::unordered_set<ScriptInstance*> all;
  // Drops every property of every instance, which cuts every cycle through instances.
  void CutCycles();
};

class ScriptInstance final : public HostObject {
 public:
  // `number` tells instances apart when printed: the movie counts the instances it makes.
  ScriptInstance(const Script& script, int number, std::shared_ptr<LiveInstances> live);
  ~ScriptInstance() override;

  // `<offspring "name" N>`, N counting the movie's instances from 1: Director shows a
  // reference count and an address there instead, which change from run to run.
  std::string Describe() const override;
  const Script& script() const { return script_; }

  // The property's value here or in an ancestor, or null.
  Value* FindProperty(std::string_view folded);
  // Property `slot` of the script it was made of (Script::property_names order).
  Value& PropertyAt(std::size_t slot) { return values_[slot]; }
  // Sets the property where FindProperty finds it; else adds it here.
  void SetProperty(std::string_view name, Value value);
  // The handler here, else in the nearest ancestor that has it.
  HandlerRef FindHandler(const std::string& folded) const;
  // The instance the `ancestor` property holds, or null.
  ScriptInstance* Ancestor() const;
  void ClearProperties();

 private:
  const Script& script_;
  int number_;
  std::shared_ptr<LiveInstances> live_;
  std::vector<std::string> folded_names_;
  std::vector<Value> values_;
  // Where `ancestor` is among the properties; -1: it has none.
  int ancestor_slot_ = -1;
};

// Whether `name` is one of the calls the interpreter answers for scripts and instances:
// script, new, call, callAncestor, handler, sendSprite, sendAllSprites, stopEvent.
bool IsObjectCall(std::string_view name);

// The instance or script a value holds, or null.
ScriptInstance* ScriptInstanceOf(const MoaMmValue& value);
const ScriptReference* ScriptReferenceOf(const MoaMmValue& value);

}  // namespace host::lingo
