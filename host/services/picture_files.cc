/*
 * Connects picture files to the host. Loading reads an image file and converts it to a packed DIB
 * before handing it to the host. Saving converts the host's packed DIB, or its stage image, back
 * to RGB and writes a PNG.
 */
#include "host/services/picture_files.h"

#include <vector>

#include "host/imaging/dib_image.h"
#include "host/imaging/image_file.h"
#include "host/services/member_pictures.h"

namespace host {
namespace {

std::string MemberName(int number) { return "member " + std::to_string(number); }

}  // namespace

Status LoadMemberPictureFile(DirectorHost& host, int number, const std::string& path) {
  // Checked before the file is read, so a bad number fails without touching the file.
  if (!MemberPictures::IsMemberNumber(number)) {
    return HostError{MemberName(number) + ": no such member in cast library 1"};
  }
  Image image;
  Status read = ReadImageFile(path, &image);
  if (!read.ok()) return read;
  return host.SetMemberPicture(number, PackedDibFromImage(image));
}

Status SaveMemberPictureAsPng(const DirectorHost& host, int number, const std::string& path) {
  const std::vector<std::uint8_t> dib = host.MemberPicture(number);
  if (dib.empty()) return HostError{MemberName(number) + ": holds no picture"};
  Image image;
  if (!ImageFromPackedDib(dib, &image)) {
    return HostError{MemberName(number) + ": its picture cannot be converted to RGB"};
  }
  return WritePng(path, image);
}

Status SaveStageAsPng(const DirectorHost& host, const std::string& path) {
  return WritePng(path, host.StageImage());
}

}  // namespace host
