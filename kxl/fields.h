// Reading a text field by field, line by line, item by item and word by word. The caller's position and done flag
// carry the walk from one call to the next.

#pragma once

#include <cstdint>
#include <string_view>

#include "kxl/objects.h"

namespace kxl {

String KstNextField(std::string_view text, int32_t& position, int32_t& done);
String KstNextCField(int32_t address, int32_t& position, int32_t& done);
String KstNextLine(std::string_view text, int32_t& position, int32_t& done);
String KstNextCLine(int32_t address, int32_t& position, int32_t& done);
String KstNextItem(std::string_view text, int32_t& position, int32_t& terminator, int32_t& done);
String KstParse(std::string_view text, std::string_view delimiter, int32_t n);
String KstSequentialParse(std::string_view text, int32_t& position, int32_t delimiter, int32_t& done);
String KstParseWhitespace(std::string_view text, int32_t n);
int32_t KstParseWhitespaceToArray(std::string_view text, StringArray& words);
int32_t KstMultiStringToStringArray(std::string_view text, StringArray& pieces);

}  // namespace kxl
