#include "kxl/fields.h"

#include <windows.h>

#include "kxl/core/fields.h"
#include "kxl/core/lines.h"
#include "kxl/unwind_guard.h"

namespace kxl {
namespace {

// Runs one step of a walk on the caller's position and done flag.
template <typename Step>
String Walk(int32_t& position, int32_t& done, Step step) {
  Cursor cursor{position, done != 0};
  const std::string_view piece = step(cursor);
  String result(piece);
  position = cursor.position;
  done = cursor.done ? -1 : 0;
  return result;
}

// The byte after a C string's closing zero may lie on a page that is not there.
bool IsReadable(const char* address) {
  MEMORY_BASIC_INFORMATION region;
  if (VirtualQuery(address, &region, sizeof region) == 0 || region.State != MEM_COMMIT) return false;
  constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                              PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  return (region.Protect & kReadable) != 0 && (region.Protect & PAGE_GUARD) == 0;
}

}  // namespace

String KstNextField(std::string_view text, int32_t& position, int32_t& done) {
  return Walk(position, done, [&](Cursor& cursor) { return NextField(text, cursor); });
}

String KstNextCField(int32_t address, int32_t& position, int32_t& done) {
  return Walk(position, done, [&](Cursor& cursor) { return NextCField(Address(address), cursor); });
}

String KstNextLine(std::string_view text, int32_t& position, int32_t& done) {
  return Walk(position, done, [&](Cursor& cursor) { return NextLine(text, cursor); });
}

String KstNextCLine(int32_t address, int32_t& position, int32_t& done) {
  return Walk(position, done, [&](Cursor& cursor) { return NextCLine(Address(address), cursor, IsReadable); });
}

String KstNextItem(std::string_view text, int32_t& position, int32_t& terminator, int32_t& done) {
  return Walk(position, done, [&](Cursor& cursor) { return NextItem(text, cursor, terminator); });
}

String KstParse(std::string_view text, std::string_view delimiter, int32_t n) {
  return String(Parse(text, delimiter, n));
}

String KstSequentialParse(std::string_view text, int32_t& position, int32_t delimiter, int32_t& done) {
  return Walk(position, done, [&](Cursor& cursor) { return SequentialParse(text, cursor, delimiter); });
}

String KstParseWhitespace(std::string_view text, int32_t n) { return String(ParseWhitespace(text, n)); }

int32_t KstParseWhitespaceToArray(std::string_view text, StringArray& words) {
  const std::vector<std::string_view> found = ParseWhitespaceToArray(text);
  const DestroyedOnUnwind guard(found);
  words = MakeStringArray(found);
  return static_cast<int32_t>(found.size());
}

int32_t KstMultiStringToStringArray(std::string_view text, StringArray& pieces) {
  const std::vector<std::string_view> found = ParseStringToStringArray(text, "\r");
  const DestroyedOnUnwind guard(found);
  pieces = MakeStringArray(found);
  return 0;
}

}  // namespace kxl
