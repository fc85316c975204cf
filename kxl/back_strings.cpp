#include "kxl/back_strings.h"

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

}  // namespace

String KstBackStringToBinString(std::string_view text) { return Transferred(BackStringToBinString(text)); }
String KstBinStringToBackString(std::string_view bytes) { return Transferred(BinStringToBackString(bytes)); }
String KstBinStringToBackStringNL(std::string_view bytes) { return Transferred(BinStringToBackStringNL(bytes)); }

String KstBinStringToBackStringThese(std::string_view bytes, const Array<int32_t>& marks) {
  return Transferred(BinStringToBackStringThese(bytes, {marks.begin(), marks.size()}));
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
