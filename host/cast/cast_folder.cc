#include "host/cast/cast_folder.h"

#include <algorithm>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "host/cast/bitmap_member.h"

namespace cast {
namespace {

bool EndsWithExtension(const std::string& name, const std::string& lower_extension) {
  if (name.size() <= lower_extension.size()) return false;
  return SameMemberName(name.substr(name.size() - lower_extension.size()), lower_extension);
}

host::HostError BadName(const std::string& file_name, const std::string& why) {
  return host::HostError{"cast/" + file_name + ": " + why +
                         " (cast pictures are named NUMBER_NAME.png or NUMBER_NAME.bmp)"};
}

}  // namespace

host::Result<CastFileName> ParseCastFileName(const std::string& file_name) {
  if (!EndsWithExtension(file_name, ".png") && !EndsWithExtension(file_name, ".bmp")) {
    return BadName(file_name, "not a .png or .bmp file");
  }
  const std::string stem = file_name.substr(0, file_name.size() - 4);
  const std::size_t digits =
      std::find_if(stem.begin(), stem.end(), [](char c) { return c < '0' || c > '9'; }) -
      stem.begin();
  // Five digits reach 32000; more, or a leading zero, would name the same member twice.
  if (digits == 0 || digits > 5 || stem[0] == '0') {
    return BadName(file_name, "does not start with a member number");
  }
  CastFileName parsed;
  parsed.number = std::stoi(stem.substr(0, digits));
  if (!CastLibrary::IsMemberNumber(parsed.number)) {
    return BadName(file_name, "members are numbered 1 to 32000");
  }
  if (digits == stem.size()) return parsed;
  if (stem[digits] != '_' || digits + 1 == stem.size()) {
    return BadName(file_name, "the number is followed by '_' and the member's name");
  }
  parsed.name = stem.substr(digits + 1);
  return parsed;
}

std::string CastPngFileName(int number, std::string_view name) {
  std::string file_name = std::to_string(number);
  if (!name.empty()) {
    file_name += '_';
    for (const char c : name) {
      const bool unwritable =
          c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
      file_name += unwritable ? '_' : c;
    }
  }
  return file_name + ".png";
}

host::Status LoadCastFolder(const std::filesystem::path& folder, CastLibrary& library) {
  const std::filesystem::path cast_folder = folder / "cast";
  std::error_code error;
  if (!std::filesystem::exists(cast_folder, error)) return host::Done{};
  if (!std::filesystem::is_directory(cast_folder, error)) {
    return host::HostError{cast_folder.string() + ": not a folder"};
  }
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator entry(cast_folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().filename().string().starts_with('.')) continue;
    files.push_back(entry->path());
  }
  if (error) return host::HostError{cast_folder.string() + ": " + error.message()};
  // Names in order, so that the first of two files for one number is the same on every run.
  std::sort(files.begin(), files.end());

  std::map<int, std::string> file_of;
  CastLibrary loaded;
  for (const std::filesystem::path& file : files) {
    const std::string file_name = file.filename().string();
    host::Result<CastFileName> parsed = ParseCastFileName(file_name);
    if (!parsed.ok()) return host::HostError{parsed.error()};
    const auto [held, fresh] = file_of.emplace(parsed.value().number, file_name);
    if (!fresh) {
      return host::HostError{"cast/" + file_name + ": member " +
                             std::to_string(parsed.value().number) + " is already cast/" +
                             held->second};
    }
    host::Result<BitmapMember> bitmap = LoadBitmapFile(file.string());
    if (!bitmap.ok()) return host::HostError{bitmap.error()};
    (void)loaded.Set(parsed.value().number,
                     BitmapCastMember(parsed.value().name, std::move(bitmap.value())));
  }
  MoveMembers(loaded, library);
  return host::Done{};
}

}  // namespace cast
