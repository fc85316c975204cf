#include "kxl/back_strings.h"

#include <cstring>
#include <vector>

#include "kxl/core/back_string.h"
#include "kxl/core/unicode.h"
#include "kxl/unwind_guard.h"

namespace kxl {
namespace {

// The destination is built whole before the old one goes, since a caller may pass one array for both.
template <typename Convert>
int32_t ConvertEach(const StringArray& source, StringArray& destination, Convert convert) {
  StringArray converted(source.size());
  const DestroyedOnUnwind guard(converted);
  for (size_t i = 0; i < source.size(); ++i) converted[i] = Transferred(convert(source[i].view()));
  destination = std::move(converted);
  return 0;
}

// The marks are meant as 32-bit numbers, but a program may hand over an array of narrower or wider integers. Read
// as 32-bit words, a byte array would be read far past its end, so each entry is taken at its own width instead.
std::vector<int32_t> MarksOf(const AnyArray& marks) {
  const uint32_t width = marks.info().elementSize();
  if (marks.empty() || marks.info().holdsObjects() || width == 0 || width > sizeof(int64_t)) return {};
  std::vector<int32_t> entries(marks.size());
  const auto* bytes = static_cast<const unsigned char*>(marks.data());
  for (size_t i = 0; i < entries.size(); ++i) {
    int64_t entry = 0;
    std::memcpy(&entry, bytes + i * width, width);
    entries[i] = entry != 0;
  }
  return entries;
}

}  // namespace

String KstBackStringToBinString(std::string_view text) { return Transferred(BackStringToBinString(text)); }
String KstBinStringToBackString(std::string_view bytes) { return Transferred(BinStringToBackString(bytes)); }
String KstBinStringToBackStringNL(std::string_view bytes) { return Transferred(BinStringToBackStringNL(bytes)); }

String KstBinStringToBackStringThese(std::string_view bytes, const Array<int32_t>& marks) {
  if (marks.info().elementSize() == sizeof(int32_t) && !marks.info().holdsObjects()) {
    return Transferred(BinStringToBackStringThese(bytes, {marks.begin(), marks.size()}));
  }
  std::vector<int32_t> entries = MarksOf(marks);
  const DestroyedOnUnwind guard(entries);
  return Transferred(BinStringToBackStringThese(bytes, entries));
}

int32_t KstBackArrayToBinArray(const StringArray& source, StringArray& destination) {
  return ConvertEach(source, destination, BackStringToBinString);
}

int32_t KstBinArrayToBackArray(const StringArray& source, StringArray& destination) {
  return ConvertEach(source, destination, BinStringToBackString);
}

String KstAnsiToUnicode(std::string_view text) { return Transferred(AnsiToUnicode(text)); }
int32_t KstUnicodeLen(int32_t address) { return static_cast<int32_t>(UnicodeLen(Address(address))); }
String KstUnicodeToAnsi(int32_t address) { return Transferred(UnicodeToAnsi(Address(address))); }

}  // namespace kxl
