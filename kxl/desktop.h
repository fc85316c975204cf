// Desktop helpers: the clipboard, message boxes, timers, centring a window, and the halves of words and colours.

#pragma once

#include <cstdint>

#include "kxl/objects.h"

namespace kxl {

// Windows has macros of these names, which a name in brackets keeps out.
int32_t(HIWORD)(int32_t value);
int32_t(LOWORD)(int32_t value);
int32_t(MAKELONG)(int32_t low, int32_t high);
int32_t(RGB)(int32_t red, int32_t green, int32_t blue);

}  // namespace kxl
