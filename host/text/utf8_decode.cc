#include "host/text/utf8_decode.h"

#include <cstdint>

namespace text {
namespace {

// The second byte's range depends on the lead byte: this is what rules out overlong forms,
// surrogates and code points past U+10FFFF without decoding first.
struct LeadRule {
  int length = 0;  // 0: not a lead byte
  std::uint8_t second_low = 0x80;
  std::uint8_t second_high = 0xBF;
};

LeadRule RuleFor(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {};
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
  std::vector<char32_t> out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    const LeadRule rule = RuleFor(lead);
    if (rule.length == 0) {
      out.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    char32_t code = lead & (0xFF >> (rule.length + 1));
    std::size_t taken = 1;
    bool complete = true;
    for (; taken < static_cast<std::size_t>(rule.length); ++taken) {
      if (i + taken >= utf8.size()) {
        complete = false;
        break;
      }
      const auto next = static_cast<std::uint8_t>(utf8[i + taken]);
      const std::uint8_t low = taken == 1 ? rule.second_low : 0x80;
      const std::uint8_t high = taken == 1 ? rule.second_high : 0xBF;
      if (next < low || next > high) {
        complete = false;
        break;
      }
      code = (code << 6) | (next & 0x3F);
    }
    // A cut-short sequence is one replacement, and the byte that broke it starts afresh.
    out.push_back(complete ? code : kReplacementCharacter);
    i += taken;
  }
  return out;
}

}  // namespace text
