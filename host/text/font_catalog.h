// Which font file draws a font name. Fonts come from one folder (the DejaVu faces that the
// Debian package fonts-dejavu-core installs), through a fixed table: the DejaVu faces by their
// own names, and the fonts that movies most often name (Arial, Helvetica, Times, Courier, …)
// by the DejaVu face of the same kind. Names match without regard to case or outer spaces.
//
// A name that is not in the table, or whose file is not in the folder, is drawn with the
// default face (DejaVu Sans); the catalog says so through its notice sink the first time that
// name is asked for, and never again. One thread at a time.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace text {

inline constexpr std::string_view kDefaultFontFolder = "/usr/share/fonts/truetype/dejavu";
inline constexpr std::string_view kDefaultFontName = "DejaVu Sans";
inline constexpr std::string_view kDefaultFontFile = "DejaVuSans.ttf";

// Receives one line of text for the message window or the console.
using NoticeSink = std::function<void(const std::string&)>;

// Writes each notice to standard error, prefixed "velantor: ".
NoticeSink StandardErrorNotices();

class FontCatalog {
 public:
  explicit FontCatalog(std::string folder = std::string(kDefaultFontFolder),
                       NoticeSink notices = StandardErrorNotices());

  // The path of the file that draws `name`: its own face, or the default face's file.
  std::string FileFor(std::string_view name);

  // The default face's file, whether or not it is there.
  std::string DefaultFile() const;

  // Says once per name that `name` is drawn with the default face, and why. The renderer calls
  // it too, when the file the table names cannot be read.
  void ReportFallback(std::string_view name, std::string_view reason);

 private:
  std::string folder_;
  NoticeSink notices_;
  std::set<std::string> reported_;  // names already reported, folded to lower case
};

}  // namespace text
