// Pictures and files made to order for the imaging tests: a scratch folder that goes with the
// test, little-endian byte writers, and pictures whose pixels all differ.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/imaging/image.h"

namespace imaging_test {

class ScratchFolder {
 public:
  ScratchFolder() {
    static int made = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("velantor-imaging-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::string Folder() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A BMP file: file header, a 40-byte (or larger, zero-padded) info header, `extra` bytes (the
// color table or masks) and the rows as given.
inline std::vector<std::uint8_t> Bmp(std::uint32_t headerSize, std::int32_t width,
                                     std::int32_t height, std::uint16_t bits,
                                     std::uint32_t compression,
                                     const std::vector<std::uint8_t>& extra,
                                     const std::vector<std::uint8_t>& rows,
                                     std::uint32_t colorsUsed = 0) {
  std::vector<std::uint8_t> bmp = {'B', 'M'};
  const std::uint32_t offset = 14 + headerSize + static_cast<std::uint32_t>(extra.size());
  Put32(bmp, offset + static_cast<std::uint32_t>(rows.size()));
  Put32(bmp, 0);
  Put32(bmp, offset);
  Put32(bmp, headerSize);
  Put32(bmp, static_cast<std::uint32_t>(width));
  Put32(bmp, static_cast<std::uint32_t>(height));
  Put16(bmp, 1);
  Put16(bmp, bits);
  Put32(bmp, compression);
  Put32(bmp, static_cast<std::uint32_t>(rows.size()));
  Put32(bmp, 2835);
  Put32(bmp, 2835);
  Put32(bmp, colorsUsed);
  Put32(bmp, 0);
  bmp.resize(14 + headerSize, 0);
  bmp.insert(bmp.end(), extra.begin(), extra.end());
  bmp.insert(bmp.end(), rows.begin(), rows.end());
  return bmp;
}

// A picture whose every pixel has its own colour.
inline host::Image DistinctPicture(int width, int height) {
  host::Image image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.rgb.push_back(static_cast<std::uint8_t>(x * 37 + y));
      image.rgb.push_back(static_cast<std::uint8_t>(y * 53 + 11));
      image.rgb.push_back(static_cast<std::uint8_t>(x * 5 + y * 7 + 200));
    }
  }
  return image;
}

// A picture that no reader produces, to see that failures leave their output alone.
inline host::Image Sentinel() { return host::Image{1, 1, {9, 8, 7}}; }

inline bool SameImage(const host::Image& a, const host::Image& b) {
  return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

}  // namespace imaging_test
