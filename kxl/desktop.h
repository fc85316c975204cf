// Desktop helpers: the clipboard, message boxes, timers, centring a window, and the halves of words and colours.

#pragma once

#include <cstdint>
#include <string_view>

#include "kxl/objects.h"

namespace kxl {

int32_t KstGetClipboard(int32_t format, String& text, Array<uint8_t>& image);
int32_t KstSetClipboard(int32_t format, std::string_view text, const Array<uint8_t>& image);
int32_t KstAbend(std::string_view message);
int32_t KstAlert(std::string_view message);
int32_t KstStartTimer(int32_t& timerId, int32_t calls, int32_t msec, uint32_t callback);
int32_t KstKillTimer(int32_t timerId);
int32_t KstCenterWindow(int32_t window);

// Windows has macros of these names, which a name in brackets keeps out.
int32_t(HIWORD)(int32_t value);
int32_t(LOWORD)(int32_t value);
int32_t(MAKELONG)(int32_t low, int32_t high);
int32_t(RGB)(int32_t red, int32_t green, int32_t blue);

}  // namespace kxl
