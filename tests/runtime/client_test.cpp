// The C++ view of the run-time: owned strings and arrays, and calls through argument slots.

#include <gtest/gtest.h>

#include "runtime/client/errors.h"
#include "runtime/core/conversion.h"
#include "runtime/imports.h"

namespace kvr {

TEST(Client, ReceivesAString) { EXPECT_EQ(dll::KstVersion().view(), "0.070"); }

}  // namespace kvr
