#include "host/stage/stage_compositor.h"

#include <cstddef>
#include <cstring>

#include "host/stage/ink.h"
#include "host/stage/matte_mask.h"
#include "host/stage/sprite_placement.h"

namespace stage {
namespace {

// Bitmap pixels through the column map as red, green, blue, shown.
template <PixelLayout kLayout>
void GatherRun(const std::uint8_t* bitmapRow, const std::int32_t* columns, std::size_t count,
               std::uint8_t* run) {
  constexpr int kBytes = kLayout == PixelLayout::kBgra32 ? 4 : 3;
  constexpr int kRed = kLayout == PixelLayout::kBgra32 ? 2 : 0;
  constexpr int kBlue = 2 - kRed;
  for (std::size_t k = 0; k < count; ++k, run += 4) {
    const std::uint8_t* p = bitmapRow + static_cast<std::ptrdiff_t>(columns[k]) * kBytes;
    run[0] = p[kRed];
    run[1] = p[1];
    run[2] = p[kBlue];
    run[3] = 255;
  }
}

void HideOuterWhite(const std::uint8_t* matteRow, const std::int32_t* columns, std::size_t count,
                    std::uint8_t* run) {
  for (std::size_t k = 0; k < count; ++k) {
    if (matteRow[columns[k]] == 0) run[4 * k + 3] = 0;
  }
}

void HideColor(StageColor color, std::size_t count, std::uint8_t* run) {
  for (std::size_t k = 0; k < count; ++k, run += 4) {
    if (run[0] == color.red && run[1] == color.green && run[2] == color.blue) run[3] = 0;
  }
}

}  // namespace

bool StageCompositor::Compose(const StageSetup& setup, const VideoLayer& video,
                              std::span<const SpriteChannel> sprites, host::Image* out) {
  if (!StageIsDrawable(setup)) {
    *out = host::Image{};
    return false;
  }
  const std::size_t width = static_cast<std::size_t>(setup.width);
  const std::size_t height = static_cast<std::size_t>(setup.height);
  canvas_.resize(width * height * 4);
  // The stage colour: one row by hand, the others copied from it.
  for (std::size_t x = 0; x < width; ++x) {
    const std::uint8_t pixel[4] = {setup.color.red, setup.color.green, setup.color.blue, 0};
    std::memcpy(canvas_.data() + 4 * x, pixel, 4);
  }
  for (std::size_t y = 1; y < height; ++y) {
    std::memcpy(canvas_.data() + y * width * 4, canvas_.data(), width * 4);
  }
  const StageSpan videoPart = VideoPart(video, setup.width, setup.height);
  for (int y = videoPart.top; y < videoPart.bottom; ++y) {
    const std::uint8_t* v =
        video.pixels->rgb.data() +
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(video.pixels->width) +
         static_cast<std::size_t>(videoPart.left)) *
            3;
    std::uint8_t* d = canvas_.data() + (y * width + static_cast<std::size_t>(videoPart.left)) * 4;
    kernels_.pixels.expandRgb(v, d, static_cast<std::size_t>(videoPart.right - videoPart.left), 0);
  }
  DrawingOrder(sprites, &order_);
  for (const std::size_t index : order_) DrawSprite(sprites[index], setup.width, setup.height);
  out->width = setup.width;
  out->height = setup.height;
  out->rgb.resize(width * height * 3);
  for (std::size_t y = 0; y < height; ++y) {
    kernels_.pixels.pack(canvas_.data() + y * width * 4, out->rgb.data() + y * width * 3, width);
  }
  return true;
}

void StageCompositor::DrawSprite(const SpriteChannel& sprite, int stageWidth, int stageHeight) {
  const SpriteBitmap& bitmap = sprite.bitmap;
  if (!sprite.visible || !BitmapIsUsable(bitmap)) return;
  const StageSpan span = VisiblePart(sprite.rect, stageWidth, stageHeight);
  if (span.empty()) return;
  const Ink ink = DrawnInk(sprite.ink);
  const unsigned weight = BlendWeight(sprite.blend);
  const InkRowFn inkRow = kernels_.inks[OpOfInk(ink)];
  const std::size_t bitmapWidth = static_cast<std::size_t>(bitmap.width);
  const std::uint8_t* matte = nullptr;
  if (ink == Ink::kMatte) {
    if (sprite.matte.size() == bitmapWidth * static_cast<std::size_t>(bitmap.height)) {
      matte = sprite.matte.data();
    } else {
      matte_ = MatteMask(bitmap);
      matte = matte_.data();
    }
  }
  const std::size_t count = static_cast<std::size_t>(span.right - span.left);
  columns_.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    columns_[k] = SourceIndex(span.left + static_cast<int>(k), sprite.rect.left,
                              RectWidth(sprite.rect), bitmap.width);
  }
  run_.resize(count * 4);
  // At the bitmap's own width the run is a stretch of adjacent bitmap pixels, which the
  // expand kernels convert without a column map.
  const bool sameWidth = RectWidth(sprite.rect) == bitmap.width;
  const auto gather = bitmap.layout == PixelLayout::kBgra32 ? &GatherRun<PixelLayout::kBgra32>
                                                            : &GatherRun<PixelLayout::kRgb24>;
  const ExpandRowFn expand = bitmap.layout == PixelLayout::kBgra32 ? kernels_.pixels.expandBgra
                                                                   : kernels_.pixels.expandRgb;
  for (int y = span.top; y < span.bottom; ++y) {
    const int sy = SourceIndex(y, sprite.rect.top, RectHeight(sprite.rect), bitmap.height);
    const std::uint8_t* bitmapRow = bitmap.pixels + static_cast<std::ptrdiff_t>(sy) * bitmap.stride;
    if (sameWidth) {
      expand(bitmapRow + static_cast<std::ptrdiff_t>(columns_[0]) * BytesPerPixel(bitmap.layout),
             run_.data(), count, 255);
    } else {
      gather(bitmapRow, columns_.data(), count, run_.data());
    }
    if (matte != nullptr) {
      HideOuterWhite(matte + static_cast<std::size_t>(sy) * bitmapWidth, columns_.data(), count,
                     run_.data());
    }
    if (ink == Ink::kBackgroundTransparent) HideColor(sprite.backColor, count, run_.data());
    inkRow(run_.data(),
           canvas_.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(stageWidth) +
                             static_cast<std::size_t>(span.left)) *
                                4,
           count, weight);
  }
}

}  // namespace stage
