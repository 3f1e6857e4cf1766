// libpng's simplified interface does its own error recovery, so no longjmp crosses this
// file's C++ frames.
#include "host/imaging/png_codec.h"

#include <png.h>

#include <algorithm>
#include <utility>

#include "host/imaging/dib_pixels.h"

namespace host {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::string LibpngSays(const png_image& image) {
  return std::string("libpng: ") + (image.message[0] != '\0' ? image.message : "unknown error");
}

}  // namespace

bool LooksLikePng(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= sizeof kSignature &&
         std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

Status EncodePng(const Image& image, std::vector<std::uint8_t>* png) {
  if (image.width <= 0 || image.height <= 0) return HostError{"the picture has no pixels"};
  if (image.rgb.size() !=
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
    return HostError{"the picture's pixel bytes do not match its size"};
  }
  png_image description{};
  description.version = PNG_IMAGE_VERSION;
  description.width = static_cast<png_uint_32>(image.width);
  description.height = static_cast<png_uint_32>(image.height);
  description.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first pass only measures.
  if (!png_image_write_to_memory(&description, nullptr, &size, 0, image.rgb.data(), 0, nullptr)) {
    return HostError{LibpngSays(description)};
  }
  std::vector<std::uint8_t> encoded(size);
  if (!png_image_write_to_memory(&description, encoded.data(), &size, 0, image.rgb.data(), 0,
                                 nullptr)) {
    return HostError{LibpngSays(description)};
  }
  encoded.resize(size);
  *png = std::move(encoded);
  return Done{};
}

Status DecodePng(std::span<const std::uint8_t> bytes, Image* out) {
  if (!LooksLikePng(bytes)) return HostError{"not a PNG file"};
  png_image description{};
  description.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&description, bytes.data(), bytes.size())) {
    return HostError{"damaged PNG file (" + LibpngSays(description) + ")"};
  }
  const std::int64_t pixels =
      static_cast<std::int64_t>(description.width) * static_cast<std::int64_t>(description.height);
  if (description.width == 0 || description.height == 0 || pixels > kMaxImagePixels) {
    png_image_free(&description);
    return HostError{"the picture is too large (" + std::to_string(description.width) + " x " +
                     std::to_string(description.height) + ")"};
  }
  // Read with alpha and drop it here: without alpha in the output, libpng would blend the
  // colours onto a background instead.
  description.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(description));
  if (!png_image_finish_read(&description, nullptr, rgba.data(), 0, nullptr)) {
    return HostError{"damaged or truncated PNG file (" + LibpngSays(description) + ")"};
  }
  Image image;
  image.width = static_cast<int>(description.width);
  image.height = static_cast<int>(description.height);
  image.rgb.resize(static_cast<std::size_t>(pixels) * 3);
  for (std::size_t i = 0, j = 0; i < image.rgb.size(); i += 3, j += 4) {
    image.rgb[i] = rgba[j];
    image.rgb[i + 1] = rgba[j + 1];
    image.rgb[i + 2] = rgba[j + 2];
  }
  *out = std::move(image);
  return Done{};
}

}  // namespace host
