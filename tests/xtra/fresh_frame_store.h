// A fixture for cases that use the library's frame store: each starts from the store a freshly
// loaded library has, whatever the cases before it in the same program left behind.
#pragma once

#include <gtest/gtest.h>

#include "capture/frame_store.h"

namespace velantor_test {

class FreshFrameStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(velantor::ReplaceLibraryFrameStore())
        << "an earlier case left a capture window open";
  }
};

}  // namespace velantor_test
