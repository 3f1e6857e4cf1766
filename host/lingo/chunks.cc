#include "host/lingo/chunks.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "host/lingo/lingo_text.h"
#include "host/lingo/script_error.h"

namespace host::lingo {
namespace {

struct Span {
  std::size_t begin;
  std::size_t end;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Every chunk of the text in order. Items and lines include the empty one after a delimiter at
// the end, so that a put can reach it; Counted() leaves it out.
std::vector<Span> Spans(std::string_view text, ChunkKind kind, char item_delimiter) {
  std::vector<Span> spans;
  switch (kind) {
    case ChunkKind::kChar:
      for (std::size_t i = 0; i < text.size();) {
        const std::size_t next = i + CharBytesAt(text, i);
        spans.push_back({i, next});
        i = next;
      }
      break;
    case ChunkKind::kWord:
      for (std::size_t i = 0; i < text.size();) {
        if (IsBlank(text[i])) {
          ++i;
          continue;
        }
        const std::size_t begin = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        spans.push_back({begin, i});
      }
      break;
    case ChunkKind::kItem:
    case ChunkKind::kLine: {
      std::size_t begin = 0;
      for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (kind == ChunkKind::kItem ? c == item_delimiter : (c == '\r' || c == '\n')) {
          spans.push_back({begin, i});
          // RETURN and a line feed together end one line.
          if (kind == ChunkKind::kLine && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
          }
          begin = i + 1;
        }
      }
      spans.push_back({begin, text.size()});
      break;
    }
  }
  return spans;
}

std::int32_t Counted(const std::vector<Span>& spans, std::string_view text, ChunkKind kind) {
  std::size_t n = spans.size();
  if ((kind == ChunkKind::kItem || kind == ChunkKind::kLine) && n > 0 &&
      spans.back().begin == text.size()) {
    --n;
  }
  return static_cast<std::int32_t>(n);
}

std::int32_t LastOf(const ChunkSpec& spec) { return std::max(spec.last, spec.first); }

// The bytes from the start of the first chunk to the end of the last one there is.
Span RangeOf(const std::vector<Span>& spans, const ChunkSpec& spec) {
  const auto first = static_cast<std::size_t>(spec.first - 1);
  const auto last = std::min(static_cast<std::size_t>(LastOf(spec)), spans.size()) - 1;
  return {spans[first].begin, spans[last].end};
}

std::string Joined(std::string_view text, Span range, std::string_view part) {
  std::string out(text.substr(0, range.begin));
  out += part;
  out += text.substr(range.end);
  return out;
}

}  // namespace

std::int32_t CountChunks(std::string_view text, ChunkKind kind, char item_delimiter) {
  return Counted(Spans(text, kind, item_delimiter), text, kind);
}

std::string ChunkText(std::string_view text, const ChunkSpec& spec) {
  const std::vector<Span> spans = Spans(text, spec.kind, spec.item_delimiter);
  if (spec.first < 1 || static_cast<std::size_t>(spec.first) > spans.size()) return "";
  const Span range = RangeOf(spans, spec);
  return std::string(text.substr(range.begin, range.end - range.begin));
}

std::string ReplaceChunk(std::string_view text, const ChunkSpec& spec, std::string_view part) {
  if (spec.first < 1)
    throw RuntimeFault("chunk positions count from 1, got " + std::to_string(spec.first));
  const std::vector<Span> spans = Spans(text, spec.kind, spec.item_delimiter);
  if (static_cast<std::size_t>(spec.first) > spans.size()) {
    std::string out(text);
    if (spec.kind == ChunkKind::kItem || spec.kind == ChunkKind::kLine) {
      const char delimiter = spec.kind == ChunkKind::kItem ? spec.item_delimiter : '\r';
      out.append(static_cast<std::size_t>(spec.first) - spans.size(), delimiter);
    } else if (spec.kind == ChunkKind::kWord && !out.empty() && !IsBlank(out.back())) {
      out += ' ';
    }
    return out += part;
  }
  return Joined(text, RangeOf(spans, spec), part);
}

std::string DeleteChunk(std::string_view text, const ChunkSpec& spec) {
  if (spec.first < 1)
    throw RuntimeFault("chunk positions count from 1, got " + std::to_string(spec.first));
  const std::vector<Span> spans = Spans(text, spec.kind, spec.item_delimiter);
  const std::int32_t count = Counted(spans, text, spec.kind);
  if (spec.first > count) return std::string(text);
  Span range = RangeOf(spans, spec);
  const auto last = static_cast<std::size_t>(std::min(LastOf(spec), count));
  if (spec.kind != ChunkKind::kChar) {
    if (last < spans.size() &&
        (spec.kind != ChunkKind::kWord || last < static_cast<std::size_t>(count))) {
      // What separates it from the next chunk goes with it.
      range.end = spans[last].begin;
    } else if (spec.first > 1) {
      // The last chunk takes what separates it from the one before.
      range.begin = spans[static_cast<std::size_t>(spec.first) - 2].end;
    }
  }
  return Joined(text, range, "");
}

}  // namespace host::lingo
