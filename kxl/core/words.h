// The halves of a 32-bit word, and colours. Unlike the Windows macros of these names they keep signs and mask nothing.

#pragma once

#include <algorithm>
#include <cstdint>

namespace kxl {

constexpr int32_t HighWord(int32_t value) { return value >> 16; }
constexpr int32_t LowWord(int32_t value) { return static_cast<int16_t>(value); }
constexpr int32_t MakeLong(int32_t low, int32_t high) { return high << 16 | low; }

constexpr int32_t Rgb(int32_t red, int32_t green, int32_t blue) {
  return std::min(red, 255) | std::min(green, 255) << 8 | std::min(blue, 255) << 16;
}

}  // namespace kxl
