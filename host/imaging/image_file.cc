#include "host/imaging/image_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "host/imaging/bmp_decode.h"
#include "host/imaging/limited_file.h"
#include "host/imaging/png_codec.h"

namespace host {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::string Failure(const std::string& path, const std::string& what) { return path + ": " + what; }

}  // namespace

std::string WritePng(const std::string& path, const Image& image) {
  std::vector<std::uint8_t> png;
  const std::string problem = EncodePng(image, &png);
  if (!problem.empty()) return Failure(path, problem);
  File file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return Failure(path, std::strerror(errno));
  bool ok = std::fwrite(png.data(), 1, png.size(), file.get()) == png.size();
  ok = (std::fclose(file.release()) == 0) && ok;
  if (!ok) return Failure(path, std::string("write failed: ") + std::strerror(errno));
  return "";
}

std::string ReadImageFile(const std::string& path, Image* out) {
  if (out == nullptr) return Failure(path, "no picture to read into");
  std::vector<std::uint8_t> bytes;
  const std::string problem = ReadLimitedFile(path, kMaxPictureFileBytes, "a picture", &bytes);
  if (!problem.empty()) return problem;
  if (bytes.empty()) return Failure(path, "empty file");
  std::string decoded;
  if (LooksLikePng(bytes)) {
    decoded = DecodePng(bytes, out);
  } else if (LooksLikeBmp(bytes)) {
    decoded = DecodeBmp(bytes, out);
  } else {
    decoded = "not a PNG or BMP file";
  }
  return decoded.empty() ? decoded : Failure(path, decoded);
}

}  // namespace host
