#include "host/player/cast_files.h"

#include <string>
#include <utility>

#include "host/cast/bitmap_member.h"
#include "host/cast/cast_folder.h"
#include "host/cast/host_pictures.h"
#include "host/imaging/image_file.h"

namespace player {

host::Status LoadCastPictures(const std::vector<CastPicture>& pictures, cast::CastLibrary& cast) {
  cast::CastLibrary loaded;
  for (const CastPicture& picture : pictures) {
    const std::string option = "--cast " + std::to_string(picture.member);
    if (!cast::CastLibrary::IsMemberNumber(picture.member)) {
      return host::HostError{option + ": members are numbered 1 to 32000"};
    }
    host::Result<cast::BitmapMember> bitmap = cast::LoadBitmapFile(picture.image.string());
    if (!bitmap.ok()) return host::HostError{option + ": " + bitmap.error()};
    (void)loaded.Set(picture.member, cast::BitmapCastMember(picture.image.stem().string(),
                                                            std::move(bitmap.value())));
  }
  cast::MoveMembers(loaded, cast);
  return host::Done{};
}

host::Status HandBitmapsToHost(const cast::CastLibrary& cast, host::DirectorHost& director) {
  for (const int number : cast.Numbers()) {
    if (cast::WholePictureOf(*cast.Get(number)) == nullptr) continue;
    const host::Status handed = cast::ExportBitmapToHost(cast, number, director);
    if (!handed.ok()) {
      return host::HostError{"member " + std::to_string(number) + ": " + handed.error()};
    }
  }
  return host::Done{};
}

host::Status ExportCast(const cast::CastLibrary& cast, const std::filesystem::path& folder) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) return host::HostError{"cannot make " + folder.string() + ": " + made.message()};
  for (const int number : cast.Numbers()) {
    const cast::CastMember& member = *cast.Get(number);
    const host::Image* picture = cast::WholePictureOf(member);
    if (picture == nullptr) continue;
    const std::filesystem::path path = folder / cast::CastPngFileName(number, member.name);
    host::Status written = host::WritePng(path.string(), *picture);
    if (!written.ok()) return written;
  }
  return host::Done{};
}

}  // namespace player
