// Shared helpers for the Director host tests: references that release themselves, packed
// DIBs built to order, and global blocks read and written without the host's own helpers.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "moa/moa_unknown.h"
#include "vfw/vfw_bitmap.h"
#include "win/win_memory.h"

namespace host_test {

struct Releaser {
  void operator()(IMoaUnknown* object) const {
    if (object != nullptr) object->Release();
  }
};
// Gives its reference back when it goes, so a failed assertion does not leak one.
template <class Interface>
using MoaRef = std::unique_ptr<Interface, Releaser>;

// A new reference to `iid` of `from`, or null.
template <class Interface>
MoaRef<Interface> Query(IMoaUnknown* from, const MoaInterfaceID& iid) {
  void* found = nullptr;
  if (from->QueryInterface(&iid, &found) != kMoaErr_NoErr) return nullptr;
  return MoaRef<Interface>(static_cast<Interface*>(found));
}

struct DibShape {
  std::int32_t width;
  std::int32_t height;
  std::uint16_t bits;
  std::uint32_t color_entries = 0;  // 4-byte entries between header and pixels
};

inline std::size_t RowBytes(const DibShape& shape) {
  return (static_cast<std::size_t>(shape.width) * shape.bits + 31) / 32 * 4;
}

// A packed DIB of that shape whose pixel bytes count up from `seed`, so copies of different
// pictures never compare equal by accident.
inline std::vector<std::uint8_t> MakePackedDib(const DibShape& shape, std::uint8_t seed = 1) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = shape.width;
  header.biHeight = shape.height;
  header.biPlanes = 1;
  header.biBitCount = shape.bits;
  header.biCompression = BI_RGB;
  header.biClrUsed = shape.color_entries;
  const std::size_t rows =
      static_cast<std::size_t>(shape.height < 0 ? -shape.height : shape.height);
  std::vector<std::uint8_t> dib(sizeof header + 4 * shape.color_entries + RowBytes(shape) * rows);
  std::memcpy(dib.data(), &header, sizeof header);
  for (std::size_t i = sizeof header; i < dib.size(); ++i) {
    dib[i] = static_cast<std::uint8_t>(seed + i);
  }
  return dib;
}

// A new global block holding bytes; the test owns it.
inline HGLOBAL BlockHolding(const std::vector<std::uint8_t>& bytes) {
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (block == 0) return 0;
  void* data = GlobalLock(block);
  std::memcpy(data, bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

inline std::vector<std::uint8_t> BlockBytes(HGLOBAL block) {
  const auto* data = static_cast<const std::uint8_t*>(GlobalLock(block));
  if (data == nullptr) return {};
  std::vector<std::uint8_t> bytes(data, data + GlobalSize(block));
  GlobalUnlock(block);
  return bytes;
}

}  // namespace host_test
