// The items of the colour combo box and the colours they stand for. Portable.

#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace huebox {

using ColorRef = uint32_t;

constexpr ColorRef Rgb(uint32_t red, uint32_t green, uint32_t blue) { return red | green << 8 | blue << 16; }

struct Hue {
  std::string_view name;
  ColorRef color;
};

constexpr int32_t kAutomaticItem = 0;
constexpr int32_t kCustomItem = 17;

// In list order; the list is not sorted, so a row's index is its item's. The first and last rows stand for the
// control's own two colours.
constexpr std::array<Hue, 18> kHues = {{
    {"Auto", 0},
    {"Black", Rgb(0, 0, 0)},
    {"Blue", Rgb(0, 0, 128)},
    {"Green", Rgb(0, 128, 0)},
    {"Cyan", Rgb(0, 128, 128)},
    {"Red", Rgb(196, 0, 0)},
    {"Magenta", Rgb(128, 0, 128)},
    {"Brown", Rgb(128, 64, 0)},
    {"Light Gray", Rgb(196, 196, 196)},
    {"Gray", Rgb(128, 128, 128)},
    {"Light Blue", Rgb(0, 0, 255)},
    {"Light Green", Rgb(0, 255, 0)},
    {"Light Cyan", Rgb(0, 255, 255)},
    {"Light Red", Rgb(255, 0, 0)},
    {"Light Magenta", Rgb(255, 0, 255)},
    {"Yellow", Rgb(255, 255, 0)},
    {"Bright White", Rgb(255, 255, 255)},
    {"User-selected..", 0},
}};

// The custom colours that the colour dialog first offers: grey levels from white down in steps of 16.
constexpr std::array<ColorRef, 16> InitialCustomSlots() {
  std::array<ColorRef, 16> slots{};
  for (uint32_t k = 0; k < slots.size(); ++k) slots[k] = Rgb(255 - 16 * k, 255 - 16 * k, 255 - 16 * k);
  return slots;
}

// The colour of an item, the two own colours given; 0 for an index outside the list.
constexpr ColorRef ItemColor(int32_t index, ColorRef automatic, ColorRef custom) {
  if (index == kAutomaticItem) return automatic;
  if (index == kCustomItem) return custom;
  if (index < 0 || index > kCustomItem) return 0;
  return kHues[static_cast<size_t>(index)].color;
}

}  // namespace huebox
