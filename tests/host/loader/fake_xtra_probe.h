// Looks at a fake Xtra library from outside the host: whether it is mapped, and its test
// exports. Every look opens the library only if it is already loaded and lets go at once, so
// it never keeps a library loaded that the host closed.
#pragma once

#include <dlfcn.h>

#include <string>

namespace loader_test {

inline std::string FakeXtraPath(const std::string& folder, const std::string& file = "fake") {
  return std::string(FAKE_XTRAS_ROOT) + "/" + folder + "/" + file + ".xtra";
}

inline bool IsLoaded(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  dlclose(handle);
  return true;
}

// The answer of the library's export `name` (a function of no arguments answering int), or -1
// when the library is not loaded.
inline int AskFake(const std::string& path, const char* name) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return -1;
  const auto ask = reinterpret_cast<int (*)()>(dlsym(handle, name));
  const int answer = ask != nullptr ? ask() : -1;
  dlclose(handle);
  return answer;
}

inline int LiveInterfaces(const std::string& path) {
  return AskFake(path, "FakeXtra_LiveInterfaces");
}
inline int LiveRecords(const std::string& path) { return AskFake(path, "FakeXtra_LiveRecords"); }
inline int InterfaceLookups(const std::string& path) {
  return AskFake(path, "FakeXtra_InterfaceLookups");
}

// Returns false when the library is not loaded.
inline bool SetBusy(const std::string& path, int busy) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  const auto set = reinterpret_cast<void (*)(int)>(dlsym(handle, "FakeXtra_SetBusy"));
  if (set != nullptr) set(busy);
  dlclose(handle);
  return set != nullptr;
}

}  // namespace loader_test
