// How the run-time comes up and how a program ends.

#pragma once

#include <cstdint>

#include "runtime/client/string.h"

namespace kvr {

// Starts the heap and the module unless that is done. False when there is no room for the heap.
bool KrtKstInitialize();

String KstVersion();

}  // namespace kvr
