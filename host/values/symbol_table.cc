#include "host/values/symbol_table.h"

namespace host {

namespace {

// Lingo folds only ASCII letters; bytes above 127 are compared as they are, whatever the
// text's encoding.
std::string FoldCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

}  // namespace

MoaMmSymbol SymbolTable::Intern(std::string_view name) {
  const auto next = static_cast<MoaMmSymbol>(names_.size() + 1);
  const auto [it, inserted] = by_folded_name_.try_emplace(FoldCase(name), next);
  if (inserted) names_.emplace_back(name);
  return it->second;
}

std::string_view SymbolTable::Name(MoaMmSymbol symbol) const {
  if (symbol < 1 || static_cast<std::size_t>(symbol) > names_.size()) return {};
  return names_[static_cast<std::size_t>(symbol) - 1];
}

}  // namespace host
