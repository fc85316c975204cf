#include "kxl/desktop.h"

#include "kxl/core/words.h"

namespace kxl {

int32_t(HIWORD)(int32_t value) { return HighWord(value); }
int32_t(LOWORD)(int32_t value) { return LowWord(value); }
int32_t(MAKELONG)(int32_t low, int32_t high) { return MakeLong(low, high); }
int32_t(RGB)(int32_t red, int32_t green, int32_t blue) { return Rgb(red, green, blue); }

}  // namespace kxl
