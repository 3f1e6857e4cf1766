// The cast members an author puts in a movie folder by hand: the pictures of its `cast/`
// subfolder, each named NUMBER_NAME.png or NUMBER_NAME.bmp (or NUMBER.png for a member with
// no name), e.g. `cast/3_logo.png` is bitmap member 3 named "logo" of cast library 1.
// Host thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "host/cast/cast_library.h"
#include "host/host_result.h"

namespace cast {

// What a picture file's name says: its member number and name.
struct CastFileName {
  int number = 0;
  std::string name;
};

// Reads a file name of the convention above: digits (1 to 32000, no sign, no leading zero),
// then either nothing or '_' and the name (which may hold further '_' and spaces), then .png
// or .bmp in any case. Answers why not, naming the file.
host::Result<CastFileName> ParseCastFileName(const std::string& file_name);

// The PNG file name of member `number` (1 to 32000) named `name` that ParseCastFileName reads
// back: "N.png" without a name, else "N_name.png". A file name cannot hold '/', '\\' or control
// characters, so each of those becomes '_' (the one change a name may undergo).
std::string CastPngFileName(int number, std::string_view name);

// Loads every picture of `folder`/cast into `library` as bitmap members; no `cast` subfolder
// is no cast (nothing changes); a `cast` that is
// no folder is refused. Files and folders whose names start with '.' are skipped;
// every other entry must be a picture named by the convention. Refuses, naming the file and
// changing nothing, a name not of the convention, two files for one number, or a picture that
// does not load (bitmap_member.h).
host::Status LoadCastFolder(const std::filesystem::path& folder, CastLibrary& library);

}  // namespace cast
