#include "host/player/cast_files.h"

#include <stdexcept>

#include "host/imaging/dib_image.h"
#include "host/imaging/image_file.h"

namespace player {

std::string LoadCastPictures(host::DirectorHost& director, const std::vector<CastPicture>& cast) {
  for (const CastPicture& picture : cast) {
    host::Image image;
    const std::string error = host::ReadImageFile(picture.image.string(), &image);
    if (!error.empty()) return "--cast " + std::to_string(picture.member) + ": " + error;
    try {
      director.SetMemberPicture(picture.member, host::PackedDibFromImage(image));
    } catch (const std::exception& e) {
      return "--cast " + std::to_string(picture.member) + "=" + picture.image.string() + ": " +
             e.what();
    }
  }
  return "";
}

std::string ExportCast(const host::DirectorHost& director, const std::filesystem::path& folder) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) return "cannot make " + folder.string() + ": " + made.message();
  for (const int member : director.MemberNumbers()) {
    host::Image image;
    if (!host::ImageFromPackedDib(director.MemberPicture(member), &image)) {
      return "member " + std::to_string(member) + " holds no picture that can be written";
    }
    const std::filesystem::path path = folder / ("member-" + std::to_string(member) + ".png");
    const std::string error = host::WritePng(path.string(), image);
    if (!error.empty()) return error;
  }
  return "";
}

}  // namespace player
