#include "fault_injection.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace vfwsys {
namespace {

constexpr std::size_t kKinds = 3;

struct Armed {
  // Operations left until the one that fails; 0 when nothing is armed.
  std::atomic<int> countdown{0};
  std::atomic<int> code{0};
};

std::array<Armed, kKinds>& Faults() {
  static std::array<Armed, kKinds> faults;
  return faults;
}

std::size_t IndexOf(vfw::Fault kind) { return static_cast<std::size_t>(kind) % kKinds; }

}  // namespace

int TakeInjectedFault(vfw::Fault kind) {
  Armed& armed = Faults()[IndexOf(kind)];
  int left = armed.countdown.load(std::memory_order_acquire);
  while (left > 0) {
    if (armed.countdown.compare_exchange_weak(left, left - 1, std::memory_order_acq_rel)) {
      return left == 1 ? armed.code.load(std::memory_order_acquire) : 0;
    }
  }
  return 0;
}

}  // namespace vfwsys

namespace vfw {

void InjectFault(Fault kind, int nth, int code) {
  vfwsys::Armed& armed = vfwsys::Faults()[vfwsys::IndexOf(kind)];
  armed.code.store(code, std::memory_order_release);
  armed.countdown.store(nth > 0 ? nth : 0, std::memory_order_release);
}

}  // namespace vfw
