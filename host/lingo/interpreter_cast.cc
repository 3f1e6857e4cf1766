// The movie's cast as scripts reach it: member(), castLib(), field, new(#kind), erase, the
// counts of members and cast libraries, and the properties and methods of members, cast
// libraries and images. The members live in the cast library the player hands over in
// MovieServices::cast; a movie given none refuses every one of these calls.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/cast/cast_library.h"
#include "host/lingo/cast_objects.h"
#include "host/lingo/interpreter.h"
#include "host/lingo/lingo_image.h"
#include "host/lingo/member_properties.h"
#include "host/lingo/message_window.h"
#include "host/lingo/movie_references.h"
#include "host/lingo/scanner.h"
#include "host/lingo/value_ops.h"
#include "host/loader/closest_name.h"

namespace host::lingo {
namespace {

constexpr std::string_view kCastCalls[] = {
    "member", "castLib", "field", "new", "erase", kNumberOfMembersCall, kNumberOfCastLibsCall,
};

// The one cast library the player has.
constexpr int kMovieCastLib = 1;

std::string Named(int number) { return "member " + std::to_string(number); }

// What new(#kind) makes: an empty picture, a rect of no size, an empty text or field. Each
// starts with its regPoint at its top-left corner, which for the empty bitmap is also its
// centre.
std::optional<cast::CastMember> NewMemberOfKind(std::string_view kind) {
  cast::CastMember member;
  if (SameWord(kind, "bitmap")) {
    member.data = cast::BitmapMember{};
  } else if (SameWord(kind, "shape")) {
    member.data = cast::ShapeMember{};
  } else if (SameWord(kind, "text") || SameWord(kind, "field")) {
    cast::TextMember text;
    text.field = SameWord(kind, "field");
    member.data = std::move(text);
  } else {
    return std::nullopt;
  }
  return member;
}

// An empty slot as a member, so that its number and type can be read.
cast::CastMember EmptyMember(int number) {
  cast::CastMember empty;
  empty.number = number;
  return empty;
}

}  // namespace

bool IsCastCall(std::string_view name) {
  for (std::string_view call : kCastCalls) {
    if (SameWord(name, call)) return true;
  }
  return false;
}

cast::CastLibrary& Interpreter::MovieCast(std::string_view asked) const {
  if (services_.cast == nullptr) {
    throw RuntimeFault("'" + std::string(asked) +
                       "' needs the movie's cast, and this movie was given none");
  }
  return *services_.cast;
}

// castLib 1, by its number, its name or a castLib value; anything else is refused, since the
// player has one cast library.
void Interpreter::CheckCastLib(const Value& which, const cast::CastLibrary& library) const {
  const std::string only = "there is one cast library here: castLib 1, \"" + library.name() + "\"";
  int number = 0;
  if (const CastLibReference* reference = CastLibReferenceOf(which.get())) {
    number = reference->number();
  } else if (which.kind() == ValueKind::kString) {
    if (cast::SameMemberName(StringOf(which.get()), library.name())) return;
    throw RuntimeFault("no cast library is named \"" + std::string(StringOf(which.get())) +
                       "\": " + only);
  } else if (IsNumber(which.get())) {
    number = IntegerArgument(which.get(), "the castLib's number");
  } else {
    throw RuntimeFault("a cast library is given by its number or name, got " +
                       KindName(which.get()));
  }
  if (number != kMovieCastLib) {
    throw RuntimeFault("castLib " + std::to_string(number) + " does not exist: " + only);
  }
}

// The slot a member is given by: its number (1 to 32000), its name (the lowest member of that
// name) or a member value.
int Interpreter::MemberNumberOf(const Value& which, const cast::CastLibrary& library) const {
  if (const MemberReference* reference = MemberReferenceOf(which.get())) {
    if (reference->cast_lib() != kMovieCastLib) {
      throw RuntimeFault(reference->Describe() + ": there is one cast library here, castLib 1");
    }
    return reference->number();
  }
  if (which.kind() == ValueKind::kString) {
    const std::string_view name = StringOf(which.get());
    if (const int found = library.Find(name); found != 0) return found;
    std::vector<std::string_view> names;
    for (const int number : library.Numbers()) {
      if (!library.Get(number)->name.empty()) names.push_back(library.Get(number)->name);
    }
    throw RuntimeFault("no member is named \"" + std::string(name) + "\" in castLib 1" +
                       DidYouMean(name, names, "\""));
  }
  if (!IsNumber(which.get())) {
    throw RuntimeFault("a member is given by its number or name, got " + KindName(which.get()));
  }
  const int number = IntegerArgument(which.get(), "the member's number");
  if (!cast::CastLibrary::IsMemberNumber(number)) {
    throw RuntimeFault(Named(number) + " does not exist: members are numbered 1 to 32000");
  }
  return number;
}

// member(which [, castLib]) and field(which [, castLib]) take the same arguments.
int Interpreter::MemberArguments(const Expr& expr, const std::vector<Value>& args,
                                 const cast::CastLibrary& library) const {
  if (args.empty() || args.size() > 2) {
    throw RuntimeFault(expr.name +
                       "() expects a member's number or name and maybe its castLib, "
                       "got " +
                       std::to_string(args.size()) + " arguments");
  }
  if (args.size() == 2) CheckCastLib(args[1], library);
  return MemberNumberOf(args[0], library);
}

bool Interpreter::CallOnCast(const Expr& expr, std::vector<Value>& args, Value* answer) {
  const auto is = [&expr](std::string_view name) { return SameWord(expr.name, name); };
  // new() and erase of other things (an Xtra, a script, a movie's own handler) are not ours.
  if (is("new") && (args.empty() || args[0].kind() != ValueKind::kSymbol)) return false;
  if (is("erase") && (args.size() != 1 || MemberReferenceOf(args[0].get()) == nullptr)) {
    return false;
  }
  if (!IsCastCall(expr.name)) return false;
  cast::CastLibrary& library = MovieCast(expr.name);
  if (is("member")) {
    *answer = Value::Adopt(
        MakeObject(new MemberReference(kMovieCastLib, MemberArguments(expr, args, library))));
    return true;
  }
  if (is("field")) {
    const int number = MemberArguments(expr, args, library);
    const cast::CastMember* member = library.Get(number);
    const auto* text = member != nullptr ? std::get_if<cast::TextMember>(&member->data) : nullptr;
    if (text == nullptr) {
      throw RuntimeFault(
          "field: " + Named(number) + " is " +
          (member == nullptr
               ? std::string("empty")
               : std::string("a #") + cast::MemberTypeName(member->type()) + " member") +
          ", not a field or text");
    }
    *answer = Value::Adopt(MakeString(text->text));
    return true;
  }
  if (is("castLib")) {
    if (args.size() != 1) {
      throw RuntimeFault("castLib() expects a cast library's number or name, got " +
                         std::to_string(args.size()) + " arguments");
    }
    CheckCastLib(args[0], library);
    *answer = Value::Adopt(MakeObject(new CastLibReference(kMovieCastLib)));
    return true;
  }
  if (is("new")) {
    *answer = NewMember(args, library);
    return true;
  }
  if (is("erase")) {
    library.Erase(MemberNumberOf(args[0], library));
    *answer = Value();
    return true;
  }
  if (is(kNumberOfMembersCall)) {
    if (!args.empty()) CheckCastLib(args[0], library);
    // Director's count is the highest slot in use, empty slots below it included.
    const std::vector<int> numbers = library.Numbers();
    *answer = Integer(numbers.empty() ? 0 : numbers.back());
    return true;
  }
  *answer = Integer(1);  // the number of castLibs
  return true;
}

// new(#kind) in the first free slot, new(#kind, member n) in slot n (replacing what was
// there) or new(#kind, castLib 1).
Value Interpreter::NewMember(const std::vector<Value>& args, cast::CastLibrary& library) {
  const std::string_view kind = services_.symbols->Name(SymbolOf(args[0].get()));
  std::optional<cast::CastMember> member = NewMemberOfKind(kind);
  if (!member) {
    throw RuntimeFault("new(#" + std::string(kind) +
                       "): this player makes #bitmap, #shape, #text and #field members");
  }
  if (args.size() > 2) {
    throw RuntimeFault("new(#" + std::string(kind) +
                       ") expects at most a member or a castLib, got " +
                       std::to_string(args.size()) + " arguments");
  }
  int number = 0;
  if (args.size() == 2 && MemberReferenceOf(args[1].get()) != nullptr) {
    number = MemberNumberOf(args[1], library);
  } else {
    if (args.size() == 2) {
      if (CastLibReferenceOf(args[1].get()) == nullptr) {
        throw RuntimeFault("new(#" + std::string(kind) +
                           ", …) takes where the member goes: a member such as member 10, or a "
                           "castLib, got " +
                           KindName(args[1].get()));
      }
      CheckCastLib(args[1], library);
    }
    number = library.FirstFreeNumber();
    if (number == 0) throw RuntimeFault("castLib 1 is full: all 32000 members are taken");
  }
  if (const host::Status set = library.Set(number, std::move(*member)); !set.ok()) {
    throw RuntimeFault("new: " + set.error());
  }
  return Value::Adopt(MakeObject(new MemberReference(kMovieCastLib, number)));
}

bool Interpreter::CastObjectProperty(const Value& object, std::string_view name, Value* answer) {
  if (MemberReferenceOf(object.get()) != nullptr) {
    cast::CastLibrary& library = MovieCast("member");
    const int number = MemberNumberOf(object, library);
    const cast::CastMember* member = library.Get(number);
    *answer =
        MemberProperty(member != nullptr ? *member : EmptyMember(number), name, *services_.symbols);
    return true;
  }
  if (CastLibReferenceOf(object.get()) != nullptr) {
    const cast::CastLibrary& library = MovieCast("castLib");
    if (SameWord(name, "name")) {
      *answer = Value::Adopt(MakeString(library.name()));
    } else if (SameWord(name, "number")) {
      *answer = Integer(kMovieCastLib);
    } else {
      throw RuntimeFault("a castLib has no property '" + std::string(name) +
                         "' here: it has name and number");
    }
    return true;
  }
  if (const LingoImage* image = LingoImageOf(object.get())) {
    *answer = ImageProperty(*image, name);
    return true;
  }
  return false;
}

bool Interpreter::SetCastObjectProperty(const Value& object, std::string_view name,
                                        const Value& value) {
  if (MemberReferenceOf(object.get()) != nullptr) {
    cast::CastLibrary& library = MovieCast("member");
    const int number = MemberNumberOf(object, library);
    cast::CastMember* member = library.Get(number);
    cast::CastMember empty = EmptyMember(number);
    SetMemberProperty(member != nullptr ? *member : empty, name, value.get(), *services_.symbols);
    return true;
  }
  if (CastLibReferenceOf(object.get()) != nullptr) {
    throw RuntimeFault("the " + std::string(name) + " of castLib 1 cannot be set");
  }
  if (LingoImageOf(object.get()) != nullptr) {
    throw RuntimeFault("the " + std::string(name) +
                       " of an image cannot be set: a member's image is read only here");
  }
  return false;
}

bool Interpreter::CallOnCastObject(const Value& object, std::string_view name,
                                   const std::vector<Value>& args, Value* answer) {
  if (MemberReferenceOf(object.get()) != nullptr) {
    cast::CastLibrary& library = MovieCast("member");
    if (!SameWord(name, "erase")) {
      throw RuntimeFault("a member has no method '" + std::string(name) + "': it has erase()");
    }
    if (!args.empty()) {
      throw RuntimeFault("erase() takes no arguments, got " + std::to_string(args.size()));
    }
    library.Erase(MemberNumberOf(object, library));
    *answer = Value();
    return true;
  }
  if (CastLibReferenceOf(object.get()) != nullptr) {
    throw RuntimeFault("a castLib has no method '" + std::string(name) + "' here");
  }
  if (const LingoImage* image = LingoImageOf(object.get())) {
    *answer = CallImageMethod(*image, name, args);
    return true;
  }
  return false;
}

// `put v into member "score"` and `put v into field "score"`: the text of a text or field
// member becomes v as text.
bool Interpreter::PutIntoMember(const Expr& target, const Value& value, Frame& frame) {
  if (!SameWord(target.name, "member") && !SameWord(target.name, "field")) return false;
  cast::CastLibrary& library = MovieCast(target.name);
  const std::vector<Value> args = EvaluateArguments(target, 0, frame);
  const int number = MemberArguments(target, args, library);
  cast::CastMember* member = library.Get(number);
  cast::CastMember empty = EmptyMember(number);
  const Value text =
      Value::Adopt(MakeString(TextOf(value.get(), *services_.symbols, float_precision_)));
  SetMemberProperty(member != nullptr ? *member : empty, "text", text.get(), *services_.symbols);
  return true;
}

}  // namespace host::lingo
