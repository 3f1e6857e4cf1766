// Lingo symbols: names interned to numbers. Names compare case-insensitively, as in Lingo, and
// keep the spelling they were first interned with. Host thread only.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "moa/moa_types.h"

namespace host {

class SymbolTable {
 public:
  // The symbol for name, made on first use. Symbols are numbered from 1.
  MoaMmSymbol Intern(std::string_view name);
  // The spelling of a symbol, or an empty view for a number that names none.
  std::string_view Name(MoaMmSymbol symbol) const;

 private:
  std::unordered_map<std::string, MoaMmSymbol> by_folded_name_;
  std::vector<std::string> names_;
};

}  // namespace host
