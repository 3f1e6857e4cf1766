#include "host/lingo/lingo_text.h"

#include <algorithm>
#include <vector>

namespace host::lingo {
namespace {

// A byte outside valid UTF-8 stands for itself, above every code point, so that it still
// compares and counts as one character.
constexpr std::uint32_t kStrayByteBase = 0x110000;

struct Decoded {
  std::uint32_t code_point;
  std::size_t length;
};

// The character starting at `at` (which is inside the text).
Decoded DecodeAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  std::uint32_t cp = 0;
  std::uint32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1Fu, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0Fu, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07u, smallest = 0x10000;
  } else {
    return {kStrayByteBase + lead, 1};
  }
  if (at + length > text.size()) return {kStrayByteBase + lead, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t next = byte(at + i);
    if ((next & 0xC0u) != 0x80u) return {kStrayByteBase + lead, 1};
    cp = (cp << 6) | (next & 0x3Fu);
  }
  if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return {kStrayByteBase + lead, 1};
  }
  return {cp, length};
}

// The lower-case partner of a capital letter; anything else stays.
std::uint32_t LowerCase(std::uint32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 32;
  if (c == 0x178) return 0xFF;  // Ÿ
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1u;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1u) ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;  // Greek
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (c >= 0x410 && c <= 0x42F) return c + 32;  // Cyrillic
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

// The letter an accented Latin-1 letter is written on (é → e), for the first round of the
// order, so that "é" sorts between "e" and "f". Takes a lower-case letter.
std::uint32_t BaseLetter(std::uint32_t c) {
  if (c < 0xE0 || c > 0xFF) return c;
  static constexpr char kBase[] =
      "aaaaaaaceeeeiiii"
      "dnooooo/ouuuuyty";
  const char base = kBase[c - 0xE0];
  // æ, ð, ÷, þ have no base letter of their own.
  if (c == 0xE6 || c == 0xF0 || c == 0xF7 || c == 0xFE) return c;
  return static_cast<std::uint32_t>(base);
}

struct Chars {
  std::vector<std::uint32_t> code_points;
  // Byte offset of each character, and the text's size after the last.
  std::vector<std::size_t> offsets;
};

Chars Split(std::string_view text) {
  Chars chars;
  std::size_t at = 0;
  while (at < text.size()) {
    const Decoded d = DecodeAt(text, at);
    chars.code_points.push_back(d.code_point);
    chars.offsets.push_back(at);
    at += d.length;
  }
  chars.offsets.push_back(text.size());
  return chars;
}

std::vector<std::uint32_t> Folded(std::string_view text) {
  std::vector<std::uint32_t> folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = DecodeAt(text, at);
    folded.push_back(LowerCase(d.code_point));
    at += d.length;
  }
  return folded;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = DecodeAt(text, at);
    if (d.code_point >= kStrayByteBase) return false;
    at += d.length;
  }
  return true;
}

// Windows-1252 bytes 0x80..0x9F; the five bytes it leaves unassigned keep their own number, as
// Windows' own conversion does.
constexpr std::uint16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

std::size_t CharCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) at += DecodeAt(text, at).length;
  return count;
}

std::size_t CharBytesAt(std::string_view text, std::size_t at) { return DecodeAt(text, at).length; }

std::string CharRange(std::string_view text, std::int64_t first, std::int64_t last) {
  const Chars chars = Split(text);
  const auto count = static_cast<std::int64_t>(chars.code_points.size());
  first = std::max<std::int64_t>(first, 1);
  last = std::min<std::int64_t>(last, count);
  if (first > last) return "";
  const std::size_t begin = chars.offsets[static_cast<std::size_t>(first - 1)];
  const std::size_t end = chars.offsets[static_cast<std::size_t>(last)];
  return std::string(text.substr(begin, end - begin));
}

std::uint32_t FirstCodePoint(std::string_view text) {
  if (text.empty()) return 0;
  const Decoded d = DecodeAt(text, 0);
  // A stray byte answers the byte, as a Windows-1252 character would.
  return d.code_point >= kStrayByteBase ? d.code_point - kStrayByteBase : d.code_point;
}

std::string CodePointText(std::int64_t code_point) {
  if (code_point < 1 || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
    return "";
  }
  std::string out;
  AppendUtf8(out, static_cast<std::uint32_t>(code_point));
  return out;
}

bool TextEqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() == b.size() && a == b) return true;
  return Folded(a) == Folded(b);
}

int CompareTextOrder(std::string_view a, std::string_view b) {
  const std::vector<std::uint32_t> fa = Folded(a);
  const std::vector<std::uint32_t> fb = Folded(b);
  // Letters without their accents first, then the accents, then the case.
  std::vector<std::uint32_t> base_a(fa.size());
  std::vector<std::uint32_t> base_b(fb.size());
  std::transform(fa.begin(), fa.end(), base_a.begin(), BaseLetter);
  std::transform(fb.begin(), fb.end(), base_b.begin(), BaseLetter);
  if (base_a != base_b) return base_a < base_b ? -1 : 1;
  if (fa != fb) return fa < fb ? -1 : 1;
  // Same letters: the capital comes first, and A..Z, À..Þ have the smaller numbers.
  const Chars ca = Split(a);
  const Chars cb = Split(b);
  if (ca.code_points == cb.code_points) return 0;
  return ca.code_points < cb.code_points ? -1 : 1;
}

std::size_t FindTextIgnoringCase(std::string_view text, std::string_view part) {
  const std::vector<std::uint32_t> whole = Folded(text);
  const std::vector<std::uint32_t> wanted = Folded(part);
  const auto found = std::search(whole.begin(), whole.end(), wanted.begin(), wanted.end());
  if (found == whole.end() && !wanted.empty()) return 0;
  return static_cast<std::size_t>(found - whole.begin()) + 1;
}

bool TextStartsIgnoringCase(std::string_view text, std::string_view part) {
  const std::vector<std::uint32_t> whole = Folded(text);
  const std::vector<std::uint32_t> wanted = Folded(part);
  return wanted.size() <= whole.size() && std::equal(wanted.begin(), wanted.end(), whole.begin());
}

std::string DecodeScriptText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 0x80 && byte <= 0x9F) {
      AppendUtf8(out, kWindows1252High[byte - 0x80]);
    } else {
      AppendUtf8(out, byte);
    }
  }
  return out;
}

}  // namespace host::lingo
