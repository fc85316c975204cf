// The walks work on offsets from 0 and keep no state but the caller's cursor.

#include "kxl/core/fields.h"

#include <algorithm>
#include <cstring>

#include "base/ascii.h"
#include "kxl/core/edit.h"

namespace kxl {
namespace {

// Gives the offset at which the step reads.
size_t BeginStep(Cursor& cursor) {
  // Clearing `done` at each step lets a cursor be used again after a walk has ended: the flag is
  // set anew from what the step finds.
  cursor = {std::max(cursor.position, 1), false};
  return cursor.position - 1;
}

void MoveTo(Cursor& cursor, size_t offset) { cursor.position = static_cast<int32_t>(offset + 1); }

// The position stays where the step left it, so a further call at the end reports the end again.
std::string_view Exhausted(Cursor& cursor) {
  cursor.done = true;
  return {};
}

// Both loops ask `isEnd` before they read a byte, because the offset may already be the end of the
// text. With "ab\tcd" the first call takes "ab" and leaves position 3; the second skips the TAB,
// takes "cd" and leaves position 6; the third finds nothing and sets `done`.
template <typename IsEnd>
std::string_view TakeField(const char* text, Cursor& cursor, IsEnd isEnd) {
  size_t start = BeginStep(cursor);
  while (!isEnd(start) && !IsPrintable(text[start])) ++start;
  size_t end = start;
  while (!isEnd(end) && IsPrintable(text[end])) ++end;
  MoveTo(cursor, end);
  return end > start ? std::string_view(text + start, end - start) : Exhausted(cursor);
}

std::string_view WithoutFinalCr(std::string_view line) {
  return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

// Blanks belong to an item even at its ends.
std::string_view TrimItem(std::string_view item) {
  const auto isItemByte = [](char c) { return c == ' ' || IsPrintable(c); };
  while (!item.empty() && !isItemByte(item.front())) item.remove_prefix(1);
  while (!item.empty() && !isItemByte(item.back())) item.remove_suffix(1);
  return item;
}

// Takes the word at the front of `rest` and the white space behind it.
std::string_view TakeWord(std::string_view& rest) {
  size_t length = 0;
  // A quote only switches the state and stays in the word, so `a"b c"d e` gives `a"b c"d`. An
  // unclosed quote takes the rest of the text.
  for (bool quoted = false; length < rest.size(); ++length) {
    // Without the cast, bytes from 0x80 up would be negative where `char` is signed, and would end
    // a word.
    if (!quoted && static_cast<unsigned char>(rest[length]) <= ' ') break;
    if (rest[length] == '"') quoted = !quoted;
  }
  const std::string_view word = rest.substr(0, length);
  rest = base::TrimLeft(rest.substr(length));
  return word;
}

}  // namespace

std::string_view NextField(std::string_view text, Cursor& cursor) {
  return TakeField(text.data(), cursor, [text](size_t offset) { return offset >= text.size(); });
}

std::string_view NextCField(const char* text, Cursor& cursor) {
  return TakeField(text, cursor, [text](size_t offset) { return !text || text[offset] == '\0'; });
}

std::string_view NextLine(std::string_view text, Cursor& cursor) {
  const size_t start = BeginStep(cursor);
  // A final LF begins no further line: after "a\n" the cursor stands at offset 2, the size of the
  // text.
  if (start >= text.size()) return Exhausted(cursor);
  const size_t end = std::min(text.find('\n', start), text.size());
  MoveTo(cursor, end + 1);
  return WithoutFinalCr(text.substr(start, end - start));
}

std::string_view NextCLine(const char* text, Cursor& cursor, bool (*isReadable)(const char* address)) {
  const size_t start = BeginStep(cursor);
  const auto endsText = [&](size_t offset) { return !isReadable(text + offset) || text[offset] == '\0'; };
  if (!text || endsText(start)) return Exhausted(cursor);
  const size_t length = std::strcspn(text + start, "\n");
  MoveTo(cursor, start + length + 1);
  // Looks one byte past the LF or zero that ended the line. Another zero, or an address that must
  // not be read, ends the walk; a different byte begins the next line, even behind a zero.
  cursor.done = endsText(start + length + 1);
  return WithoutFinalCr({text + start, length});
}

std::string_view NextItem(std::string_view text, Cursor& cursor, int32_t& terminator) {
  const size_t start = BeginStep(cursor);
  if (start >= text.size()) return Exhausted(cursor);
  const size_t end = std::min(text.find_first_of(",\t\n", start), text.size());
  // A separator that is the last byte counts as the end too: "a," is one item with terminator 0,
  // not two.
  cursor.done = end + 1 >= text.size();
  terminator = cursor.done ? 0 : text[end];
  MoveTo(cursor, (cursor.done ? text.size() : end) + 1);
  return TrimItem(text.substr(start, end - start));
}

std::string_view SequentialParse(std::string_view text, Cursor& cursor, int32_t delimiter) {
  if (text.empty()) return Exhausted(cursor);
  const size_t start = BeginStep(cursor);
  size_t end = start;
  while (end < text.size() && static_cast<unsigned char>(text[end]) != delimiter) ++end;
  cursor.done = end >= text.size();
  MoveTo(cursor, end + 1);
  // With a cursor beyond the text `substr` would throw; `end` equals `start` there, so it is not
  // called.
  return end > start ? text.substr(start, end - start) : std::string_view();
}

std::string_view Parse(std::string_view text, std::string_view delimiter, int32_t n) {
  if (n < 1) return {};
  if (delimiter.empty()) delimiter = " ";
  for (; n > 1; --n) {
    const size_t at = text.find(delimiter);
    if (at == text.npos) return {};
    text.remove_prefix(at + delimiter.size());
  }
  return text.substr(0, text.find(delimiter));
}

std::string_view ParseWhitespace(std::string_view text, int32_t n) {
  if (n < 0) return {};
  text = Trim(text);
  for (; n > 1 && !text.empty(); --n) TakeWord(text);
  return TakeWord(text);
}

std::vector<std::string_view> ParseWhitespaceToArray(std::string_view text) {
  std::vector<std::string_view> words;
  for (text = Trim(text); !text.empty();) words.push_back(TakeWord(text));
  return words;
}

}  // namespace kxl
