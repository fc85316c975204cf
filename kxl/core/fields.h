// Taking a text apart piece by piece. Every piece is a view into the text.

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kxl {

// Where a walk through a text stands. The position counts from 1, and anything lower is taken as 1.
struct Cursor {
  int32_t position = 1;
  bool done = false;
};

// The next run of printable bytes. `done` comes with the call after the last field.
std::string_view NextField(std::string_view text, Cursor& cursor);
std::string_view NextCField(const char* text, Cursor& cursor);

// The next line without its LF or CR LF. `done` comes with the call after the last line.
std::string_view NextLine(std::string_view text, Cursor& cursor);

// Here a zero byte ends a line too, and a zero byte after a line's end ends the text: `done` comes with the last line.
// A plain C string has no byte after its closing zero, so that one is read only if `isReadable` allows it.
std::string_view NextCLine(const char* text, Cursor& cursor, bool (*isReadable)(const char* address));

// The bytes up to the next comma, TAB or LF, which `terminator` receives. With the last item it is 0 and `done` is set.
std::string_view NextItem(std::string_view text, Cursor& cursor, int32_t& terminator);

// The bytes up to the next delimiter byte. `done` comes with the last piece.
std::string_view SequentialParse(std::string_view text, Cursor& cursor, int32_t delimiter);

// The n-th field, counted from 1, between occurrences of the delimiter. An empty delimiter stands for one blank.
std::string_view Parse(std::string_view text, std::string_view delimiter, int32_t n);

// Words are separated by blanks and control bytes outside double quotes, and keep their quotes.
// The first word is number 1, and also number 0.
std::string_view ParseWhitespace(std::string_view text, int32_t n);
std::vector<std::string_view> ParseWhitespaceToArray(std::string_view text);

}  // namespace kxl
