/*
 * Counts MessageBeep calls without making a sound, and hands each beep's type to the observer set
 * by VelSetBeepObserver, along with that observer's context.
 */
#include <atomic>

#include "win/platform_control.h"
#include "win/win_beep.h"

namespace {
std::atomic<std::uint32_t> g_beeps{0};
std::atomic<VelBeepObserver> g_observer{nullptr};
std::atomic<void*> g_observer_context{nullptr};
}  // namespace

BOOL MessageBeep(UINT type) {
  g_beeps.fetch_add(1, std::memory_order_relaxed);
  if (VelBeepObserver observer = g_observer.load()) observer(type, g_observer_context.load());
  return TRUE;
}

void VelSetBeepObserver(VelBeepObserver observer, void* context) {
  // The context is stored first, so a beep that loads the new observer then reads this context or
  // a later one.
  g_observer_context.store(context);
  g_observer.store(observer);
}

std::uint32_t VelBeepCount() { return g_beeps.load(std::memory_order_relaxed); }
