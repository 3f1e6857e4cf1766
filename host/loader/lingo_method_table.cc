/*
 * Turns the text an Xtra registers as its method table into a MethodTable: the text is cut into
 * lines, each line into a declaration and a "--" comment, and lines with no declaration are
 * dropped while line numbers still count them. The first kept line must be "xtra <name>" and the
 * second the "new" constructor, which gets selector 0. Each later line is a method whose selector
 * is its position after "new", so the third kept line gets selector 1. Parsing stops at the first
 * malformed line, and the error names its line number in the text.
 */
#include "host/loader/lingo_method_table.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace host {
namespace {

// Newline is not among the blanks, because the text is split on newlines first.
constexpr std::string_view kBlanks = " \t\r\v\f";

// An all-blank or empty text gives an empty view, which callers read as "nothing declared".
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Splits on runs of blanks, so leading, trailing and repeated blanks make no empty words; "  int
// x " gives two words.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(kBlanks, at)) != std::string_view::npos) {
    // find_first_of answers npos for the last word, and min clamps it to the end of the text.
    const std::size_t end = std::min(text.find_first_of(kBlanks, at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// Letters, digits and '_' only, in any order, so a name may begin with a digit; the empty word is
// not a name.
bool IsName(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') return false;
  }
  return true;
}

// One line cut into the declaration and the comment after "--".
struct Line {
  // The line's 1-based position in the whole text, counting blank lines, for error messages.
  int number;
  std::string_view declaration;
  std::string_view comment;
};

// Only the first "--" cuts, so a comment may itself hold "--"; a line that is only a comment gets
// an empty declaration and is dropped.
Line Cut(int number, std::string_view text) {
  const std::size_t dashes = text.find("--");
  if (dashes == std::string_view::npos) return {number, Trim(text), {}};
  return {number, Trim(text.substr(0, dashes)), Trim(text.substr(dashes + 2))};
}

HostError ErrorAt(const Line& line, const std::string& what) {
  return HostError{"method table line " + std::to_string(line.number) + ": " + what};
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "<name> object me, type name, ..." into a declaration; nullopt and *error when malformed.
std::optional<MethodDecl> ParseDeclaration(const Line& line, MoaLong selector, HostError* error) {
  std::string_view rest = line.declaration;
  const std::size_t nameEnd = std::min(rest.find_first_of(" \t,"), rest.size());
  MethodDecl decl;
  decl.selector = selector;
  decl.name = std::string(rest.substr(0, nameEnd));
  decl.comment = std::string(line.comment);
  if (!IsName(decl.name)) {
    *error = ErrorAt(line, Quoted(decl.name) + " is not a method name");
    return std::nullopt;
  }
  rest = rest.substr(nameEnd);

  bool first = true;
  while (true) {
    const std::size_t comma = std::min(rest.find(','), rest.size());
    const std::string_view piece = Trim(rest.substr(0, comma));
    const std::vector<std::string_view> words = Words(piece);
    if (words.size() != 2 || !IsName(words[0]) || !IsName(words[1])) {
      *error = ErrorAt(
          line, "parameter " + Quoted(piece) + " of " + decl.name + " is not \"<type> <name>\"");
      return std::nullopt;
    }
    if (first) {
      if (!SameLingoName(words[0], "object")) {
        *error = ErrorAt(line, decl.name + " must take \"object me\" first, not " + Quoted(piece));
        return std::nullopt;
      }
      first = false;
    } else {
      decl.params.push_back(MethodParam{std::string(words[0]), std::string(words[1])});
    }
    // The last piece has no comma after it; comma was clamped to rest.size() above, which ends the
    // loop.
    if (comma == rest.size()) break;
    rest = rest.substr(comma + 1);
  }
  return decl;
}

}  // namespace

// Sizes must match first; then each byte is compared after std::tolower, so "Sort" and "SORT" are
// the same name.
bool SameLingoName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Linear search in table order; the first match wins, and the constructor is never searched.
const MethodDecl* MethodTable::Find(std::string_view name) const {
  for (const MethodDecl& method : methods) {
    if (SameLingoName(method.name, name)) return &method;
  }
  return nullptr;
}

// Example: "xtra Foo\n\nnew object me\nAdd object me, integer a" keeps three lines; Add gets
// selector 1 and, for errors, line number 4.
Result<MethodTable> ParseMethodTable(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    Line line = Cut(++number, text.substr(at, end - at));
    // Blank and comment-only lines are not kept, so they shift no selector.
    if (!line.declaration.empty()) lines.push_back(line);
    at = end + 1;
  }
  if (lines.empty()) return HostError{"method table is empty: it must start with \"xtra <name>\""};

  MethodTable table;
  const std::vector<std::string_view> head = Words(lines[0].declaration);
  if (head.size() != 2 || !SameLingoName(head[0], "xtra") || !IsName(head[1])) {
    return ErrorAt(lines[0], "expected \"xtra <name>\", found " + Quoted(lines[0].declaration));
  }
  table.xtraName = std::string(head[1]);
  table.comment = std::string(lines[0].comment);

  if (lines.size() < 2) {
    return HostError{"method table of " + table.xtraName + " declares no \"new\""};
  }
  HostError error;
  // A malformed second line is reported as malformed before it is checked to be "new".
  std::optional<MethodDecl> constructor = ParseDeclaration(lines[1], 0, &error);
  if (!constructor) return error;
  if (!SameLingoName(constructor->name, "new")) {
    return ErrorAt(lines[1],
                   "expected the \"new\" declaration, found " + Quoted(lines[1].declaration));
  }
  table.constructor = std::move(*constructor);

  for (std::size_t i = 2; i < lines.size(); ++i) {
    std::optional<MethodDecl> method =
        ParseDeclaration(lines[i], static_cast<MoaLong>(i - 1), &error);
    if (!method) return error;
    // The duplicate check uses Lingo comparison, so "add" after "Add" is refused, as is a second
    // "NEW".
    if (SameLingoName(method->name, "new") || table.Find(method->name) != nullptr) {
      return ErrorAt(lines[i], Quoted(method->name) + " is declared twice");
    }
    table.methods.push_back(std::move(*method));
  }
  return table;
}

}  // namespace host
