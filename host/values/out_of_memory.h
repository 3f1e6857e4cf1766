// Exceptions must not cross into an Xtra: a service step that runs out of memory answers
// kMoaErr_OutOfMem instead.
#pragma once

#include <new>

#include "moa/moa_types.h"

namespace host {

// Runs `step`; kMoaErr_NoErr when it finished, kMoaErr_OutOfMem when it ran out of memory.
template <class Step>
MoaError RunOrOutOfMemory(Step&& step) {
  try {
    step();
  } catch (const std::bad_alloc&) {
    return kMoaErr_OutOfMem;
  }
  return kMoaErr_NoErr;
}

}  // namespace host
