#include "window_state.h"

namespace winsys {

std::mutex& WindowSystemMutex() {
  // Never destroyed: the main thread retires its inbox during exit, and other threads may
  // still be running during static destruction.
  static std::mutex* const mutex = new std::mutex();
  return *mutex;
}

}  // namespace winsys
