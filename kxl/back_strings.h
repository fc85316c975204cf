// Back strings, whose escapes stand for the bytes that a quoted literal cannot hold, and one-byte text as UTF-16.

#pragma once

#include <cstdint>
#include <string_view>

#include "kxl/objects.h"

namespace kxl {

String KstBackStringToBinString(std::string_view text);
String KstBinStringToBackString(std::string_view bytes);
String KstBinStringToBackStringNL(std::string_view bytes);
String KstBinStringToBackStringThese(std::string_view bytes, const Array<int32_t>& marks);
int32_t KstBackArrayToBinArray(const StringArray& source, StringArray& destination);
int32_t KstBinArrayToBackArray(const StringArray& source, StringArray& destination);
String KstAnsiToUnicode(std::string_view text);
int32_t KstUnicodeLen(int32_t address);
String KstUnicodeToAnsi(int32_t address);

}  // namespace kxl
