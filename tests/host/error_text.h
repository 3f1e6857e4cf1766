// A host result as the text its caller would print: empty for a success, else the message, so
// that a test compares both outcomes with one EXPECT_EQ.
#pragma once

#include <string>

#include "host/host_result.h"

namespace host_test {

template <class T>
std::string ErrorText(const host::Result<T>& result) {
  return result.ok() ? std::string() : result.error();
}

}  // namespace host_test
