// The colours behind the items of the colour combo box.

#include <gtest/gtest.h>

#include "support/huebox/colors.h"

namespace huebox {
namespace {

TEST(HueboxColors, GivesEachItemItsColour) {
  constexpr ColorRef kAutomatic = 0x010203, kCustom = 0x0A0B0C;
  const struct {
    int32_t index;
    ColorRef expected;
  } cases[] = {{0, kAutomatic}, {2, 0x800000},  {5, 0x0000C4}, {7, 0x004080}, {8, 0xC4C4C4},
               {13, 0x0000FF},  {16, 0xFFFFFF}, {17, kCustom}, {18, 0},       {-1, 0}};
  for (const auto& [index, expected] : cases) EXPECT_EQ(ItemColor(index, kAutomatic, kCustom), expected) << index;
  EXPECT_EQ(kHues[17].name, "User-selected..");
}

TEST(HueboxColors, OffersGreyLevelsAsTheFirstCustomColours) {
  const std::array<ColorRef, 16> slots = InitialCustomSlots();
  EXPECT_EQ(slots[0], 0xFFFFFFu);
  EXPECT_EQ(slots[1], 0xEFEFEFu);
  EXPECT_EQ(slots[15], 0x0F0F0Fu);
}

}  // namespace
}  // namespace huebox
