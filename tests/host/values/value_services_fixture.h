// The value and list services as an Xtra reaches them: through their interface pointers.
#pragma once

#include <gtest/gtest.h>

#include "host/values/symbol_table.h"
#include "host/values/value_services.h"

namespace host::values_test {

class ValueServicesTest : public ::testing::Test {
 protected:
  SymbolTable symbols_;
  ValueService value_service_{symbols_};
  ListService list_service_;
  IMoaMmValue* values_ = value_service_.iface();
  IMoaMmList* lists_ = list_service_.iface();
};

}  // namespace host::values_test
