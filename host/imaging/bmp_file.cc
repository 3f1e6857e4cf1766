#include "host/imaging/bmp_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace host {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

Status WriteBmp(const std::string& path, const FrameView& frame) {
  if (frame.rows == nullptr || frame.width <= 0 || frame.height <= 0)
    return HostError{"empty frame"};
  if (frame.bytesPerPixel != 3 && frame.bytesPerPixel != 4) {
    return HostError{"only 24- and 32-bit frames can be written"};
  }
  const std::int64_t needed =
      (static_cast<std::int64_t>(frame.width) * frame.bytesPerPixel + 3) / 4 * 4;
  if (frame.rowBytes < needed) return HostError{"rows shorter than their pixels"};

  const std::uint32_t imageBytes =
      static_cast<std::uint32_t>(frame.rowBytes) * static_cast<std::uint32_t>(frame.height);
  std::vector<std::uint8_t> header;
  header.reserve(54);
  header.push_back('B');
  header.push_back('M');
  Put32(header, 54 + imageBytes);
  Put32(header, 0);
  Put32(header, 54);
  Put32(header, 40);
  Put32(header, static_cast<std::uint32_t>(frame.width));
  Put32(header, static_cast<std::uint32_t>(frame.height));  // positive: bottom-up rows
  Put16(header, 1);
  Put16(header, static_cast<std::uint32_t>(frame.bytesPerPixel * 8));
  Put32(header, 0);  // uncompressed
  Put32(header, imageBytes);
  Put32(header, 2835);  // 72 dots per inch
  Put32(header, 2835);
  Put32(header, 0);
  Put32(header, 0);

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  if (!file) return HostError{path + ": " + std::strerror(errno)};
  bool ok = std::fwrite(header.data(), 1, header.size(), file.get()) == header.size();
  ok = ok && std::fwrite(frame.rows, 1, imageBytes, file.get()) == imageBytes;
  ok = (std::fclose(file.release()) == 0) && ok;
  if (!ok) return HostError{path + ": write failed: " + std::strerror(errno)};
  return Done{};
}

}  // namespace host
