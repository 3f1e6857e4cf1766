#include "capture_driver_list.h"

#include <cstdint>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "capture_problem_listener.h"

namespace vfwsys {
namespace {

struct DriverList {
  std::mutex mutex;
  // Guarded by mutex.
  bool set_by_host = false;
  std::vector<vfw::CaptureDriverFactory> factories;
};

// Never destroyed: capture windows may still connect while the process exits.
DriverList& List() {
  static auto* const list = new DriverList();
  return *list;
}

vfw::CaptureDriverFactory FactoryAt(WPARAM index, std::size_t* count) {
  auto& list = List();
  const std::lock_guard lock(list.mutex);
  if (!list.set_by_host) {
    *count = 1;
    if (index != 0) return nullptr;
    return [] { return vfw::MakeSyntheticCamera(); };
  }
  *count = list.factories.size();
  return index < list.factories.size() ? list.factories[index] : nullptr;
}

}  // namespace

std::unique_ptr<vfw::CaptureDriver> MakeCaptureDriver(WPARAM index, std::string* error) {
  std::size_t count = 0;
  const vfw::CaptureDriverFactory factory = FactoryAt(index, &count);
  // Printed signed: a negative index from a script arrives as a huge WPARAM.
  const std::string name = "capture driver " + std::to_string(static_cast<std::intptr_t>(index));
  if (!factory) {
    *error = "no " + name + ": the list holds " + std::to_string(count);
    return nullptr;
  }
  std::unique_ptr<vfw::CaptureDriver> driver;
  try {
    driver = factory();
  } catch (const std::exception& failure) {
    *error = name + " could not be made: " + failure.what();
    return nullptr;
  }
  if (!driver) *error = name + " could not be made";
  return driver;
}

void RecordDriverError(std::string error) {
  TellCaptureProblem(vfw::CaptureProblem::Kind::kDriver, std::move(error));
}

}  // namespace vfwsys

namespace vfw {

void SetCaptureDrivers(std::vector<CaptureDriverFactory> drivers) {
  auto& list = vfwsys::List();
  {
    const std::lock_guard lock(list.mutex);
    list.set_by_host = true;
    list.factories.swap(drivers);
  }
  // The replaced factories are released here, outside the lock, in case they hold something
  // whose release calls back in.
}

}  // namespace vfw
