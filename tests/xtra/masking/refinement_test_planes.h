// Mask planes for testing the refinement passes away from the frame store: two planes of
// `width` columns, each `stride` cells long, in buffers of exactly that size that end right
// at an inaccessible page, so a pass that reads or writes past the last column faults in
// every build. Cells past a column's `height` are filled with a marker no pass may change.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "masking/refinement_planes.h"

namespace velantor_test {

inline constexpr std::uint8_t kOutsideMarker = 0xEE;

// `size` bytes whose last one is followed by a page that may not be touched.
class PageEndBytes {
 public:
  PageEndBytes(std::size_t size, std::uint8_t fill) : size_(size) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t dataPages = (size + page - 1) / page;
    mapped_ = (dataPages + 1) * page;
    void* base = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) std::abort();
    base_ = static_cast<std::uint8_t*>(base);
    if (mprotect(base_ + dataPages * page, page, PROT_NONE) != 0) std::abort();
    data_ = base_ + dataPages * page - size;
    std::memset(data_, fill, size);
  }
  PageEndBytes(const PageEndBytes& other) : PageEndBytes(other.size_, 0) {
    std::memcpy(data_, other.data_, size_);
  }
  PageEndBytes& operator=(const PageEndBytes&) = delete;
  // Takes the bytes of a buffer of the same size.
  void CopyFrom(const PageEndBytes& other) { std::memcpy(data_, other.data_, size_); }
  ~PageEndBytes() { munmap(base_, mapped_); }

  std::uint8_t* data() { return data_; }
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  std::vector<std::uint8_t> Copy() const { return std::vector<std::uint8_t>(data_, data_ + size_); }
  std::uint8_t& operator[](std::size_t i) { return data_[i]; }
  std::uint8_t operator[](std::size_t i) const { return data_[i]; }

 private:
  std::size_t size_;
  std::size_t mapped_ = 0;
  std::uint8_t* base_ = nullptr;
  std::uint8_t* data_ = nullptr;
};

// A picture with '#' written as the digit 1, to compare with what Rows() shows.
inline std::vector<std::string> Digits(std::vector<std::string> rows) {
  for (std::string& row : rows) {
    for (char& c : row) c = c == '#' ? '1' : c;
  }
  return rows;
}

class TestPlanes {
 public:
  TestPlanes(int width, int height, int stride = 0)
      : width_(width),
        height_(height),
        stride_(stride > 0 ? stride : height),
        mask_(static_cast<std::size_t>(width) * static_cast<std::size_t>(stride_), kOutsideMarker),
        mask2_(mask_.size(), kOutsideMarker) {
    for (int x = 0; x < width_; ++x) {
      for (int y = 0; y < height_; ++y) {
        at(x, y) = 0;
        at2(x, y) = 0;
      }
    }
  }

  // A plane drawn as text: line k is stored row k, character x is column x; '.' is 0, '#' is 1
  // and a digit is its value.
  static TestPlanes FromRows(const std::vector<std::string>& rows) {
    TestPlanes planes(static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()));
    for (int y = 0; y < planes.height_; ++y) {
      for (int x = 0; x < planes.width_; ++x) {
        const char c = rows[static_cast<std::size_t>(y)].at(static_cast<std::size_t>(x));
        planes.at(x, y) = c == '#' ? 1 : (c == '.' ? 0 : static_cast<std::uint8_t>(c - '0'));
      }
    }
    return planes;
  }

  // The mask as text, in the form FromRows reads, 1 shown as '1'; values above 9 show as '*'.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int y = 0; y < height_; ++y) {
      std::string row;
      for (int x = 0; x < width_; ++x) {
        const int v = cell(x, y);
        row += v == 0 ? '.' : (v <= 9 ? static_cast<char>('0' + v) : '*');
      }
      rows.push_back(row);
    }
    return rows;
  }

  // Takes both planes of planes of the same geometry.
  void CopyFrom(const TestPlanes& other) {
    mask_.CopyFrom(other.mask_);
    mask2_.CopyFrom(other.mask2_);
  }

  velantor::RefinementPlanes view() {
    velantor::RefinementPlanes planes;
    planes.mask = mask_.data();
    planes.mask2 = mask2_.data();
    planes.width = width_;
    planes.height = height_;
    planes.stride = stride_;
    return planes;
  }

  std::uint8_t& at(int x, int y) { return mask_[Index(x, y)]; }
  std::uint8_t& at2(int x, int y) { return mask2_[Index(x, y)]; }
  std::uint8_t cell(int x, int y) const { return mask_[Index(x, y)]; }
  std::uint8_t cell2(int x, int y) const { return mask2_[Index(x, y)]; }
  std::vector<std::uint8_t> mask() const { return mask_.Copy(); }
  std::vector<std::uint8_t> mask2() const { return mask2_.Copy(); }
  int width() const { return width_; }
  int height() const { return height_; }

  // Every frame cell of both planes: the mask from `draw`, the scratch plane with noise so
  // that a pass relying on leftovers in it shows.
  template <typename Draw>
  void Fill(std::mt19937& rng, Draw draw) {
    for (int x = 0; x < width_; ++x) {
      for (int y = 0; y < height_; ++y) {
        at(x, y) = draw(rng);
        at2(x, y) = static_cast<std::uint8_t>(rng());
      }
    }
  }

  // "" when both planes equal those of `other` (same geometry) cell for cell, else where they
  // first differ.
  std::string FirstDifference(const TestPlanes& other) const {
    for (int plane = 0; plane < 2; ++plane) {
      const PageEndBytes& mine = plane == 0 ? mask_ : mask2_;
      const PageEndBytes& theirs = plane == 0 ? other.mask_ : other.mask2_;
      if (std::memcmp(mine.data(), theirs.data(), mine.size()) == 0) continue;
      for (std::size_t i = 0; i < mine.size(); ++i) {
        if (mine[i] != theirs[i]) {
          const std::size_t stride = static_cast<std::size_t>(stride_);
          return std::string(plane == 0 ? "mask" : "mask2") + " cell " +
                 std::to_string(i / stride) + "," + std::to_string(i % stride) + ": " +
                 std::to_string(mine[i]) + " instead of " + std::to_string(theirs[i]);
        }
      }
    }
    return "";
  }

  // Whether every cell outside the frame still holds the marker.
  bool OutsideUntouched() const {
    for (int x = 0; x < width_; ++x) {
      for (int y = height_; y < stride_; ++y) {
        if (mask_[Index(x, y)] != kOutsideMarker || mask2_[Index(x, y)] != kOutsideMarker) {
          return false;
        }
      }
    }
    return true;
  }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(stride_) +
           static_cast<std::size_t>(y);
  }

  int width_;
  int height_;
  int stride_;
  PageEndBytes mask_;
  PageEndBytes mask2_;
};

}  // namespace velantor_test
