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

Status WritePng(const std::string& path, const Image& image) {
  std::vector<std::uint8_t> png;
  const Status encoded = EncodePng(image, &png);
  if (!encoded.ok()) return HostError{Failure(path, encoded.error())};
  File file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return HostError{Failure(path, std::strerror(errno))};
  bool ok = std::fwrite(png.data(), 1, png.size(), file.get()) == png.size();
  ok = (std::fclose(file.release()) == 0) && ok;
  if (!ok) return HostError{Failure(path, std::string("write failed: ") + std::strerror(errno))};
  return Done{};
}

Status ReadImageFile(const std::string& path, Image* out) {
  if (out == nullptr) return HostError{Failure(path, "no picture to read into")};
  std::vector<std::uint8_t> bytes;
  Status read = ReadLimitedFile(path, kMaxPictureFileBytes, "a picture", &bytes);
  if (!read.ok()) return read;
  const Status decoded = DecodeImageBytes(bytes, out);
  if (!decoded.ok()) return HostError{Failure(path, decoded.error())};
  return Done{};
}

Status DecodeImageBytes(std::span<const std::uint8_t> bytes, Image* out) {
  if (bytes.empty()) return HostError{"empty file"};
  if (LooksLikePng(bytes)) return DecodePng(bytes, out);
  if (LooksLikeBmp(bytes)) return DecodeBmp(bytes, out);
  return HostError{"not a PNG or BMP file"};
}

}  // namespace host
