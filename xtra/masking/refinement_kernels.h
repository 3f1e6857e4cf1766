// Kernels of the refinement passes. Most are column kernels: each computes `count` consecutive
// cells of one column of a plane. Pointers address the first cell to compute in their column; a
// kernel reads the cells its rule names around them (up and down the column through negative and
// positive offsets) and nothing else, so callers keep every offset inside the frame.
//
// Close holes is a whole pass instead: its fast version carries each column's three-cell sums
// over to the next two columns, which a kernel that sees one column at a time cannot do.
//
// Each kernel exists as portable code and, on x86, as AVX2 code that works on whole blocks of
// 32 cells and leaves the rest of a column to the portable code; the AVX-512 set has a
// close-holes pass of its own, in blocks of 64 cells, and the AVX2 column kernels. Sums are
// stored modulo 256.
#pragma once

#include <cstdint>

#include "masking/refinement_planes.h"

namespace velantor {

// Close holes: s is the sum of the 13 cells within two steps (|dx| + |dy| <= 2). A cell
// becomes 1 when s > setAbove, then 0 when s < clearBelow; otherwise it keeps its value.
struct CloseHolesRule {
  std::int64_t setAbove = 0;
  std::int64_t clearBelow = 0;
};

// The whole close-holes pass (close_holes.h) over planes that have cells (HasCells), with the
// thresholds already worked out.
using CloseHolesPassFn = void (*)(const RefinementPlanes& planes, const CloseHolesRule& rule);

// out = centre + left + right + centre[-d] + centre[+d], modulo 256, where left and right are
// the columns d away.
using AxisSumColumnFn = void (*)(const std::uint8_t* left, const std::uint8_t* centre,
                                 const std::uint8_t* right, int d, std::uint8_t* out, int count);

// out = 1 when centre, left, right, centre[-d] and centre[+d] are all nonzero, else 0.
using AxisAllSetColumnFn = void (*)(const std::uint8_t* left, const std::uint8_t* centre,
                                    const std::uint8_t* right, int d, std::uint8_t* out, int count);

// In place: cell = 1 when sums is exactly 1 and cell is 0, else 0.
using OutlineColumnFn = void (*)(const std::uint8_t* sums, std::uint8_t* cells, int count);

// out = the sum of the 3 x 3 block around each cell, modulo 256; left and right are the
// neighbouring columns.
using BlockSumColumnFn = void (*)(const std::uint8_t* left, const std::uint8_t* centre,
                                  const std::uint8_t* right, std::uint8_t* out, int count);

struct RefinementKernels {
  CloseHolesPassFn closeHoles;
  AxisSumColumnFn axisSum;
  AxisAllSetColumnFn axisAllSet;
  OutlineColumnFn outline;
  BlockSumColumnFn blockSum;
};

const RefinementKernels& RefinementKernels_Portable();
// Only on a processor with AVX2.
const RefinementKernels& RefinementKernels_Avx2();
// Only on a processor with AVX-512 (F, BW, VL, DQ).
const RefinementKernels& RefinementKernels_Avx512();
// The set that runs here, picked once (shell/kernel_variant.h).
const RefinementKernels& BestRefinementKernels();

}  // namespace velantor
