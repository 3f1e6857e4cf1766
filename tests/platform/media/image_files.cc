#include "tests/platform/media/image_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

namespace velantor_test {
namespace {

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

// Where each of r, g, b, a goes within a stored pixel, or -1 when the format drops it.
struct StoredLayout {
  int bytes;
  std::array<int, 4> offset;
};

StoredLayout LayoutOf(AVPixelFormat stored) {
  switch (stored) {
    case AV_PIX_FMT_RGB24:
      return {3, {0, 1, 2, -1}};
    case AV_PIX_FMT_BGR24:
      return {3, {2, 1, 0, -1}};
    case AV_PIX_FMT_RGBA:
      return {4, {0, 1, 2, 3}};
    default:
      ADD_FAILURE() << "no layout for pixel format " << stored;
      return {3, {0, 1, 2, -1}};
  }
}

void FillFrame(const Picture& picture, AVPixelFormat stored, AVFrame* frame) {
  const StoredLayout layout = LayoutOf(stored);
  for (int y = 0; y < picture.height; ++y) {
    std::uint8_t* row = frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0];
    for (int x = 0; x < picture.width; ++x) {
      const Rgba& p = picture.At(x, y);
      const std::array<std::uint8_t, 4> channels = {p.r, p.g, p.b, p.a};
      for (int c = 0; c < 4; ++c) {
        if (layout.offset[c] >= 0) row[x * layout.bytes + layout.offset[c]] = channels[c];
      }
    }
  }
}

void WriteFile(const std::filesystem::path& path, const AVPacket& packet) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(packet.data), packet.size);
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

void EncodeImage(const std::filesystem::path& path, AVCodecID codec_id, AVPixelFormat stored,
                 const Picture& picture) {
  const AVCodec* codec = avcodec_find_encoder(codec_id);
  ASSERT_NE(codec, nullptr) << avcodec_get_name(codec_id);
  AVCodecContext* encoder = avcodec_alloc_context3(codec);
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  bool ready = encoder != nullptr && frame != nullptr && packet != nullptr;
  if (ready) {
    encoder->width = picture.width;
    encoder->height = picture.height;
    encoder->pix_fmt = stored;
    encoder->time_base = {1, 30};
    frame->format = stored;
    frame->width = picture.width;
    frame->height = picture.height;
    ready = avcodec_open2(encoder, codec, nullptr) == 0 && av_frame_get_buffer(frame, 0) == 0;
  }
  EXPECT_TRUE(ready) << "cannot set up the " << codec->name << " encoder";
  if (ready) {
    FillFrame(picture, stored, frame);
    const bool encoded = avcodec_send_frame(encoder, frame) == 0 &&
                         avcodec_send_frame(encoder, nullptr) == 0 &&
                         avcodec_receive_packet(encoder, packet) == 0;
    EXPECT_TRUE(encoded) << "cannot encode " << path;
    if (encoded) WriteFile(path, *packet);
  }
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&encoder);
}

}  // namespace

Picture Gradient(int width, int height, int frame) {
  Picture picture{width, height, {}};
  picture.pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.pixels.push_back({Byte(x * 5 + frame * 40), Byte(y * 29 + x),
                                Byte(x * y + frame * 17), Byte(x * 3 + y * 11 + frame)});
    }
  }
  return picture;
}

Picture Opaque(Picture picture) {
  for (Rgba& pixel : picture.pixels) pixel.a = 255;
  return picture;
}

Picture TwoBands(int width, int height, Rgba top, Rgba bottom) {
  Picture picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.pixels.push_back(y < height / 2 ? top : bottom);
  }
  return picture;
}

int RowBytes(int width, int bit_count) { return (width * (bit_count / 8) + 3) / 4 * 4; }

std::size_t FrameBytes(const vfw::FrameFormat& format) {
  return static_cast<std::size_t>(RowBytes(format.width, format.bitCount)) * format.height;
}

std::vector<std::uint8_t> BottomUpFrame(const Picture& picture, int bit_count) {
  const int pixel_bytes = bit_count / 8;
  const int row_bytes = RowBytes(picture.width, bit_count);
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(row_bytes) * picture.height, 0);
  for (int y = 0; y < picture.height; ++y) {
    std::uint8_t* row = frame.data() + static_cast<std::size_t>(picture.height - 1 - y) * row_bytes;
    for (int x = 0; x < picture.width; ++x) {
      const Rgba& p = picture.At(x, y);
      std::uint8_t* pixel = row + x * pixel_bytes;
      pixel[0] = p.b;
      pixel[1] = p.g;
      pixel[2] = p.r;
      if (pixel_bytes == 4) pixel[3] = p.a;
    }
  }
  return frame;
}

void WriteNumberedImages(const std::filesystem::path& pattern, AVCodecID codec,
                         AVPixelFormat stored, const std::vector<Picture>& pictures) {
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    char name[512];
    std::snprintf(name, sizeof name, pattern.c_str(), static_cast<int>(i + 1));
    ASSERT_NO_FATAL_FAILURE(EncodeImage(name, codec, stored, pictures[i]));
  }
}

TempDir::TempDir() {
  std::string name = (std::filesystem::temp_directory_path() / "velantor-media-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) ADD_FAILURE() << "cannot make " << name;
  path_ = name;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace velantor_test
