// Units are handled as pairs of bytes, since a caller's address may be odd.

#include "kxl/core/unicode.h"

namespace kxl {

std::string AnsiToUnicode(std::string_view text) {
  std::string units(2 * text.size() + 1, '\0');
  for (size_t i = 0; i < text.size(); ++i) units[2 * i] = text[i];
  return units;
}

size_t UnicodeLen(const char* units) {
  size_t length = 0;
  while (units && (units[2 * length] != 0 || units[2 * length + 1] != 0)) ++length;
  return length;
}

std::string UnicodeToAnsi(const char* units) {
  std::string text(UnicodeLen(units), '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    if (units[2 * i + 1] != 0) return {};
    text[i] = units[2 * i];
  }
  return text;
}

}  // namespace kxl
