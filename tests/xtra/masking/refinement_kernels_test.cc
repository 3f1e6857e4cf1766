// The fast passes against the cell-by-cell references on random planes: every geometry the
// frame store allows in width 1, 2, 3, 5, 161, 322 and 640, settings on both sides of every
// threshold and of the 8-bit shortcut of close holes, two-valued and full-byte cells. Both
// planes must match cell for cell, and cells outside the frame must stay untouched; planes
// end where their buffers end, so a read past the frame's last column is caught.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <vector>

#include "tests/xtra/masking/refinement_test_planes.h"
#include "tests/xtra/masking/refinement_test_variants.h"

namespace velantor_test {
namespace {

using Draw = std::function<std::uint8_t(std::mt19937&)>;

std::vector<Draw> CellKinds() {
  return {
      [](std::mt19937& r) { return static_cast<std::uint8_t>(r() % 2); },
      [](std::mt19937& r) { return static_cast<std::uint8_t>(r() % 10 < 8 ? 1 : 0); },
      [](std::mt19937& r) { return static_cast<std::uint8_t>(r() % 10 < 1 ? 1 : 0); },
      [](std::mt19937& r) { return static_cast<std::uint8_t>(r()); },
      // Mostly 0 with some 1, 2 and 255: sums near 1 and carries past 255.
      [](std::mt19937& r) {
        const unsigned v = r() % 16;
        return static_cast<std::uint8_t>(v < 11 ? 0 : (v < 14 ? 1 : (v < 15 ? 2 : 255)));
      },
  };
}

struct Geometry {
  int w, h;
};

// Widths 1, 2, 3 and 5 with every height; the wide frames with heights around the 32-cell
// blocks of the vector code and the largest ones.
std::vector<Geometry> Geometries() {
  std::vector<Geometry> geometries;
  for (int w : {1, 2, 3, 5}) {
    for (int h = 1; h <= 480; ++h) geometries.push_back({w, h});
  }
  for (int w : {161, 322, 640}) {
    for (int h :
         {1, 2, 3, 4, 5, 6, 7, 33, 34, 35, 36, 37, 38, 39, 68, 69, 70, 71, 100, 239, 479, 480}) {
      geometries.push_back({w, h});
    }
  }
  // Taller than any frame: the AVX2 close-holes pass keeps three-cell sums for columns of up
  // to 512 cells and hands taller ones to the portable pass.
  for (int h : {512, 513, 600}) geometries.push_back({37, h});
  return geometries;
}

void ExpectFastMatchesReference(
    const std::vector<std::int32_t>& settings,
    const std::function<void(const PassVariant&, const velantor::RefinementPlanes&, std::int32_t)>&
        pass) {
  const std::vector<PassVariant> fast = FastPassVariants();
  const std::vector<Draw> kinds = CellKinds();
  const PassVariant reference{"reference", nullptr};
  std::mt19937 rng(20240611);
  const std::vector<Geometry> geometries = Geometries();
  for (std::size_t gi = 0; gi < geometries.size(); ++gi) {
    const Geometry& g = geometries[gi];
    // Half the planes sit in columns of the full 480 cells, with marked cells below the frame;
    // the others, and the taller ones, end exactly at their last cell.
    const int stride = gi % 2 == 0 && g.h <= 480 ? 480 : g.h;
    TestPlanes start(g.w, g.h, stride);
    TestPlanes expected = start;
    TestPlanes planes = start;
    // The narrow frames come in every height: each takes its turn of three settings.
    std::vector<std::int32_t> chosen = settings;
    if (g.w < 161 && settings.size() > 3) {
      chosen.clear();
      for (std::size_t k = 0; k < 3; ++k) {
        chosen.push_back(settings[(gi * 3 + k) % settings.size()]);
      }
    }
    for (std::size_t si = 0; si < chosen.size(); ++si) {
      const std::int32_t setting = chosen[si];
      start.Fill(rng, kinds[(gi + si) % kinds.size()]);
      expected.CopyFrom(start);
      pass(reference, expected.view(), setting);
      ASSERT_TRUE(expected.OutsideUntouched()) << "reference " << g.w << "x" << g.h;
      for (const PassVariant& variant : fast) {
        planes.CopyFrom(start);
        pass(variant, planes.view(), setting);
        ASSERT_EQ(planes.FirstDifference(expected), "")
            << variant.name << " " << g.w << "x" << g.h << " setting " << setting;
        ASSERT_TRUE(planes.OutsideUntouched()) << variant.name << " " << g.w << "x" << g.h;
      }
    }
  }
}

TEST(RefinementKernelsTest, CloseHolesMatchesTheReference) {
  // 127 and -121 are the last settings the saturating sums decide; 128 and -122 need wide ones.
  ExpectFastMatchesReference(
      {1, 2, 3, 4, 5, 6, 7, -1, -121, -122, 127, 128, -200, INT_MAX, INT_MIN},
      [](const PassVariant& v, const velantor::RefinementPlanes& p, std::int32_t s) {
        v.CloseHoles(p, s);
      });
}

TEST(RefinementKernelsTest, GrowAndShrinkMatchTheReference) {
  ExpectFastMatchesReference({1, 2, 3, 17, 33, 239, -1, -2, -3, -17, -33, -239, INT_MAX, INT_MIN},
                             [](const PassVariant& v, const velantor::RefinementPlanes& p,
                                std::int32_t s) { v.GrowShrink(p, s); });
}

TEST(RefinementKernelsTest, OutlineMatchesTheReference) {
  ExpectFastMatchesReference({1, 2, 3, 17, 33, 239, INT_MAX},
                             [](const PassVariant& v, const velantor::RefinementPlanes& p,
                                std::int32_t s) { v.Outline(p, s); });
}

TEST(RefinementKernelsTest, SoftEdgeMatchesTheReference) {
  ExpectFastMatchesReference({1, 1}, [](const PassVariant& v, const velantor::RefinementPlanes& p,
                                        std::int32_t) { v.SoftEdge(p); });
}

}  // namespace
}  // namespace velantor_test
