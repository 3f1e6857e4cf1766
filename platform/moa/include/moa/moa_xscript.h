// The interface through which the host calls a Lingo scripting Xtra.
#pragma once

#include "moa/moa_unknown.h"

struct IMoaMmXScript : IMoaUnknown {
  // Runs the method that callPtr->methodSelector names: 0 is `new`, 1.. the methods in the
  // order of the Xtra's method table.
  virtual MoaError Call(MoaMmCallInfo* callPtr) = 0;

 protected:
  ~IMoaMmXScript() = default;
};
