#include "host/text/font_catalog.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <utility>

namespace text {
namespace {

struct FontEntry {
  std::string_view name;  // lower case
  std::string_view file;
};

// The six faces of fonts-dejavu-core, then the names movies made on other systems use most,
// each drawn by the DejaVu face closest in kind (proportional sans, serif, or fixed width).
constexpr std::array<FontEntry, 21> kFonts{{
    {"dejavu sans", "DejaVuSans.ttf"},
    {"dejavu sans bold", "DejaVuSans-Bold.ttf"},
    {"dejavu sans mono", "DejaVuSansMono.ttf"},
    {"dejavu sans mono bold", "DejaVuSansMono-Bold.ttf"},
    {"dejavu serif", "DejaVuSerif.ttf"},
    {"dejavu serif bold", "DejaVuSerif-Bold.ttf"},
    {"arial", "DejaVuSans.ttf"},
    {"arial bold", "DejaVuSans-Bold.ttf"},
    {"helvetica", "DejaVuSans.ttf"},
    {"helvetica bold", "DejaVuSans-Bold.ttf"},
    {"verdana", "DejaVuSans.ttf"},
    {"geneva", "DejaVuSans.ttf"},
    {"sans-serif", "DejaVuSans.ttf"},
    {"times", "DejaVuSerif.ttf"},
    {"times new roman", "DejaVuSerif.ttf"},
    {"georgia", "DejaVuSerif.ttf"},
    {"serif", "DejaVuSerif.ttf"},
    {"courier", "DejaVuSansMono.ttf"},
    {"courier new", "DejaVuSansMono.ttf"},
    {"monaco", "DejaVuSansMono.ttf"},
    {"monospace", "DejaVuSansMono.ttf"},
}};

std::string Folded(std::string_view name) {
  const auto first = name.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  name = name.substr(first, name.find_last_not_of(" \t") - first + 1);
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return folded;
}

}  // namespace

NoticeSink StandardErrorNotices() {
  return [](const std::string& line) { std::cerr << "velantor: " << line << '\n'; };
}

FontCatalog::FontCatalog(std::string folder, NoticeSink notices)
    : folder_(std::move(folder)), notices_(std::move(notices)) {}

std::string FontCatalog::DefaultFile() const {
  return (std::filesystem::path(folder_) / kDefaultFontFile).string();
}

std::string FontCatalog::FileFor(std::string_view name) {
  const std::string folded = Folded(name);
  const auto entry = std::find_if(kFonts.begin(), kFonts.end(),
                                  [&](const FontEntry& e) { return e.name == folded; });
  if (entry == kFonts.end()) {
    ReportFallback(name, "is not a font this player knows");
    return DefaultFile();
  }
  const std::string path = (std::filesystem::path(folder_) / entry->file).string();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    ReportFallback(name, "has no file at " + path);
    return DefaultFile();
  }
  return path;
}

void FontCatalog::ReportFallback(std::string_view name, std::string_view reason) {
  if (!reported_.insert(Folded(name)).second) return;
  if (notices_) {
    notices_("font \"" + std::string(name) + "\" " + std::string(reason) + ": drawn with " +
             std::string(kDefaultFontName));
  }
}

}  // namespace text
