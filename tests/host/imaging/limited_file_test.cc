// Reading the files the player is given: regular files up to the limit whole, everything else
// refused by name before a byte is read, so that no path can hang or exhaust the player.
#include "host/imaging/limited_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/imaging/image.h"
#include "host/imaging/image_file.h"
#include "tests/host/error_text.h"
#include "tests/host/imaging/imaging_test_support.h"

namespace {

using imaging_test::ScratchFolder;
using imaging_test::WriteBytes;

constexpr std::uint64_t kLimit = 100;

class LimitedFileTest : public ::testing::Test {
 protected:
  // A sentinel in `bytes` shows that a refused read left it alone. Empty for a success, else
  // the reason.
  std::string Read(const std::string& path, std::uint64_t limit = kLimit) {
    bytes_ = {0xEE};
    return host_test::ErrorText(host::ReadLimitedFile(path, limit, "a test file", &bytes_));
  }

  ScratchFolder scratch_;
  std::vector<std::uint8_t> bytes_;
};

TEST_F(LimitedFileTest, ReadsARegularFileUpToTheLimitWhole) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{kLimit}}) {
    SCOPED_TRACE(size);
    std::vector<std::uint8_t> content(size);
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<std::uint8_t>(i * 7 + 1);
    const std::string path = scratch_.File("file.bin");
    WriteBytes(path, content);
    EXPECT_EQ(Read(path), "");
    EXPECT_EQ(bytes_, content);
  }
}

TEST_F(LimitedFileTest, RefusesWhatIsNoRegularFileOrTooLargeByName) {
  const std::string fifo = scratch_.File("pipe.ls");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string over = scratch_.File("over.bin");
  WriteBytes(over, std::vector<std::uint8_t>(kLimit + 1, 1));
  // A sparse file far past the limit: refused by its size, before anything is allocated.
  const std::string sparse = scratch_.File("sparse.png");
  WriteBytes(sparse, {});
  ASSERT_EQ(::truncate(sparse.c_str(), std::int64_t{1} << 40), 0);
  const std::string missing = scratch_.File("missing.ls");
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {scratch_.Folder(), "is a folder, not a file"},
      {fifo, "is a FIFO (named pipe), not a file"},
      {"/dev/zero", "is a device, not a file"},
      {"/dev/null", "is a device, not a file"},
      {over, "is larger than 100 bytes, the limit for a test file"},
      {sparse, "is larger than 100 bytes, the limit for a test file"},
      {missing, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Read(c.path), c.path + ": " + c.reason);
    EXPECT_EQ(bytes_, std::vector<std::uint8_t>{0xEE});
  }
}

TEST_F(LimitedFileTest, SizesReadAsTheMessagesGiveThem) {
  EXPECT_EQ(host::DescribeSize(1), "1 byte");
  EXPECT_EQ(host::DescribeSize(1234567), "1,234,567 bytes");
  EXPECT_EQ(host::DescribeSize(host::kMaxScriptFileBytes), "16 MiB");
  EXPECT_EQ(host::DescribeSize(host::kMaxPictureFileBytes), "257 MiB");
}

// Pictures go through the same reader with the picture limit: a picture file as large as a
// disk (sparse) or a device gives a message, never an allocation that fails.
TEST_F(LimitedFileTest, PictureFilesHaveThePictureLimit) {
  const std::string sparse = scratch_.File("huge.bmp");
  WriteBytes(sparse, {'B', 'M'});
  ASSERT_EQ(::truncate(sparse.c_str(), static_cast<off_t>(host::kMaxPictureFileBytes + 1)), 0);
  host::Image image;
  EXPECT_EQ(host_test::ErrorText(host::ReadImageFile(sparse, &image)),
            sparse + ": is larger than 257 MiB, the limit for a picture");
  EXPECT_EQ(host_test::ErrorText(host::ReadImageFile("/dev/zero", &image)),
            "/dev/zero: is a device, not a file");
}

}  // namespace
