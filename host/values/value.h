// The host's Lingo values, as they travel in MoaMmValue records.
//
// Integers, floats, symbols, points of integers and VOID live inside the record itself: making
// one never allocates. Strings, points with a float coordinate, rects, lists, property lists and
// objects live on the heap with a reference count; a record holding one owns one reference. Lists
// share by reference, as in Lingo: copying a list value gives a second reference to the same list.
//
// Host thread only; nothing here locks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "moa/moa_types.h"

namespace host {

enum class ValueKind : std::uint32_t {
  kVoid = 0,
  kInteger,
  kFloat,
  kSymbol,
  kPoint,
  kString,
  kRect,
  kList,
  kPropList,
  kObject,
};

// Base of every heap-held value.
class HeapValue {
 public:
  HeapValue() = default;
  HeapValue(const HeapValue&) = delete;
  HeapValue& operator=(const HeapValue&) = delete;
  virtual ~HeapValue() = default;

  void Retain() { ++refs_; }
  // Deletes the value when the last reference goes.
  void Drop() {
    if (--refs_ == 0) delete this;
  }
  std::uint32_t refs() const { return refs_; }

 private:
  std::uint32_t refs_ = 1;
};

// An object a Lingo script holds, such as an Xtra instance. The host subclasses it.
class HostObject : public HeapValue {
 public:
  // How the message window shows the object, e.g. <Xtra child "Velantor" 1>.
  virtual std::string Describe() const = 0;
};

using PropList = std::vector<std::pair<MoaMmValue, MoaMmValue>>;

ValueKind KindOf(const MoaMmValue& value);

// Makers: each returns a record owning one new reference.
MoaMmValue MakeVoid();
MoaMmValue MakeInteger(std::int32_t number);
MoaMmValue MakeFloat(double number);
MoaMmValue MakeSymbol(MoaMmSymbol symbol);
MoaMmValue MakePoint(const MoaPoint& point);
MoaMmValue MakeString(std::string_view text);
MoaMmValue MakeRect(const MoaRect& rect);
MoaMmValue MakeList();
MoaMmValue MakePropList();
// Takes over the caller's reference to object.
MoaMmValue MakeObject(HostObject* object);

// Reference counting of records. Release makes the record VOID.
void Retain(const MoaMmValue& value);
void Release(MoaMmValue& value);

// Readers. Each requires the record to be of its kind.
std::int32_t IntegerOf(const MoaMmValue& value);
double FloatOf(const MoaMmValue& value);
MoaMmSymbol SymbolOf(const MoaMmValue& value);
// A point or rect with float coordinates answers them rounded (host/values/coordinates.h).
MoaPoint PointOf(const MoaMmValue& value);
std::string_view StringOf(const MoaMmValue& value);
MoaRect RectOf(const MoaMmValue& value);
// The elements of a list; the list owns one reference to each.
std::vector<MoaMmValue>& ListOf(const MoaMmValue& value);
PropList& PropListOf(const MoaMmValue& value);
HostObject* ObjectOf(const MoaMmValue& value);

// Whether Lingo's `sort` ordered the list or property list, so that adding keeps the order.
bool IsSortedList(const MoaMmValue& list);
void SetSortedList(const MoaMmValue& list, bool sorted);

// Appends with a reference of the list's own; the caller keeps its reference to element.
void ListAppend(const MoaMmValue& list, const MoaMmValue& element);

// Owns one reference to a value; copies share it, destruction releases it.
class Value {
 public:
  Value() : v_(MakeVoid()) {}
  // Takes over the reference that `owned` holds.
  static Value Adopt(MoaMmValue owned) { return Value(owned); }
  // Takes a new reference to `borrowed`.
  static Value Share(const MoaMmValue& borrowed) {
    Retain(borrowed);
    return Value(borrowed);
  }
  Value(const Value& other) : v_(other.v_) { Retain(v_); }
  Value(Value&& other) noexcept : v_(other.v_) { other.v_ = MakeVoid(); }
  Value& operator=(Value other) noexcept {
    std::swap(v_, other.v_);
    return *this;
  }
  ~Value() { Release(v_); }

  const MoaMmValue& get() const { return v_; }
  MoaMmValue* ptr() { return &v_; }
  ValueKind kind() const { return KindOf(v_); }
  // Hands the reference to the caller; this becomes VOID.
  MoaMmValue Detach() {
    MoaMmValue out = v_;
    v_ = MakeVoid();
    return out;
  }

 private:
  explicit Value(MoaMmValue owned) : v_(owned) {}
  MoaMmValue v_;
};

}  // namespace host
