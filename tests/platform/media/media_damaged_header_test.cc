// Files whose headers claim pictures far larger than their data: the driver refuses them by
// their size when it connects, before FFmpeg allocates what the header claims.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/media/image_files.h"
#include "vfw/media_driver.h"

namespace {

using testing::HasSubstr;

void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value,
                     int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A 24-bit BMP whose header says width x height, followed by 64 bytes of pixels.
std::vector<std::uint8_t> ClaimingBmp(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> bytes(54 + 64, 0x5A);
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutLittleEndian(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
  PutLittleEndian(bytes, 6, 0, 4);
  PutLittleEndian(bytes, 10, 54, 4);
  PutLittleEndian(bytes, 14, 40, 4);
  PutLittleEndian(bytes, 18, width, 4);
  PutLittleEndian(bytes, 22, height, 4);
  PutLittleEndian(bytes, 26, 1, 2);
  PutLittleEndian(bytes, 28, 24, 2);
  PutLittleEndian(bytes, 30, 0, 4);
  PutLittleEndian(bytes, 34, 0, 4);
  return bytes;
}

TEST(MediaDamagedHeaderTest, APictureLargerThan8192By8192IsRefusedByItsSize) {
  struct Case {
    std::uint32_t width;
    std::uint32_t height;
  };
  // 16391 x 15109 came from fuzzing: FFmpeg allocated 740 MB for it while connecting.
  const Case cases[] = {{16391, 15109}, {8193, 8192}, {70000, 1000}};
  velantor_test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const std::string path = (dir.path() / "claims.bmp").string();
    const std::vector<std::uint8_t> bytes = ClaimingBmp(c.width, c.height);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    auto driver = vfw::MakeMediaDriver(path);
    std::string error;
    EXPECT_FALSE(driver->Connect(&error));
    EXPECT_THAT(error, HasSubstr("cannot open \"" + path + "\""));
    // A BMP tells its size only to the decoder, which refuses it.
    EXPECT_THAT(error, HasSubstr("more than 8192 x 8192 pixels"));
  }
}

}  // namespace
