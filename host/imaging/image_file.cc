#include "host/imaging/image_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "host/imaging/bmp_decode.h"
#include "host/imaging/png_codec.h"

namespace host {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::string Failure(const std::string& path, const std::string& what) { return path + ": " + what; }

std::string ReadWholeFile(const std::string& path, std::vector<std::uint8_t>* bytes) {
  File file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return Failure(path, std::strerror(errno));
  std::vector<std::uint8_t> read;
  std::uint8_t chunk[1 << 16];
  for (;;) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
    read.insert(read.end(), chunk, chunk + got);
    if (got < sizeof chunk) break;
  }
  // A directory opens on some systems and then fails to read.
  if (std::ferror(file.get()))
    return Failure(path, std::string("read failed: ") + std::strerror(errno));
  *bytes = std::move(read);
  return "";
}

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
  const std::string problem = ReadWholeFile(path, &bytes);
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
