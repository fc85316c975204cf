// A colour picker: a drop-down list whose items show a swatch and a colour's name. Item 0 stands for an automatic
// colour and the last item for a custom one that the user picks in the system colour dialog; the creator sets both.
//
// The control draws its own items, so its parent must send it every WM_DRAWITEM it receives for it, unchanged.
// Its messages:
//   kSetAutomaticColor, kSetCustomColor   wParam is the COLORREF; answers 0; nothing is repainted
//   kGetAutomaticColor, kGetCustomColor   answers the colour
//   kGetSelectedColor                     the selected item's colour; with a nonzero wParam the custom item first
//                                         opens the colour dialog. With nothing selected the combo box answers.

#pragma once

#include <cstdint>

namespace huebox {

enum Message : uint32_t {
  kSetAutomaticColor = 0x0400 + 100,
  kSetCustomColor = 0x0400 + 101,
  kGetAutomaticColor = 0x0400 + 200,
  kGetCustomColor = 0x0400 + 201,
  kGetSelectedColor = 0x0400 + 202,
};

int32_t StartLibrary();

// Loads the libraries the control uses, once; a missing kxl is passed over.
int32_t HueboxEntry();

// The combo box window, or 0. Position and size are in the parent's client coordinates, the height with the list
// dropped down. No item is selected yet.
uint32_t CreateHuebox(uint32_t parent, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                      uint32_t automaticColor, uint32_t customColor);

}  // namespace huebox
