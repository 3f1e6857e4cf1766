#include "host/player/cast_files.h"

#include "host/imaging/dib_image.h"
#include "host/imaging/image_file.h"

namespace player {

host::Status LoadCastPictures(host::DirectorHost& director, const std::vector<CastPicture>& cast) {
  for (const CastPicture& picture : cast) {
    host::Image image;
    const host::Status read = host::ReadImageFile(picture.image.string(), &image);
    if (!read.ok()) {
      return host::HostError{"--cast " + std::to_string(picture.member) + ": " + read.error()};
    }
    const host::Status stored =
        director.SetMemberPicture(picture.member, host::PackedDibFromImage(image));
    if (!stored.ok()) {
      return host::HostError{"--cast " + std::to_string(picture.member) + "=" +
                             picture.image.string() + ": " + stored.error()};
    }
  }
  return host::Done{};
}

host::Status ExportCast(const host::DirectorHost& director, const std::filesystem::path& folder) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) return host::HostError{"cannot make " + folder.string() + ": " + made.message()};
  for (const int member : director.MemberNumbers()) {
    host::Image image;
    if (!host::ImageFromPackedDib(director.MemberPicture(member), &image)) {
      return host::HostError{"member " + std::to_string(member) +
                             " holds no picture that can be written"};
    }
    const std::filesystem::path path = folder / ("member-" + std::to_string(member) + ".png");
    host::Status written = host::WritePng(path.string(), image);
    if (!written.ok()) return written;
  }
  return host::Done{};
}

}  // namespace player
