// The number scanner and FORMAT$: the input is a picture, a NUL, then a text that is scanned as a number and
// formatted by the picture both as that number and as a string.

#include "runtime/core/format.h"
#include "runtime/core/number_scanner.h"
#include "runtime/core/number_text.h"
#include "tests/fuzz/entry.h"

namespace {

// FORMAT$ is given a number as STR$ writes it, which the scanned value decides.
kvr::NumberText AsStrText(const kvr::ScannedNumber& number) {
  using kvr::TypeNumber;
  switch (number.type) {
    case TypeNumber::Single:
      return kvr::SingleText(number.asSingle(), kvr::PlusSign::Blank);
    case TypeNumber::Double:
      return kvr::DoubleText(number.asDouble(), kvr::PlusSign::Blank);
    case TypeNumber::Giant:
      return kvr::IntegerText(number.asGiant(), kvr::PlusSign::Blank);
    default:
      return kvr::IntegerText(number.asInt32(), kvr::PlusSign::Blank);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto [picture, text] = fuzz::SplitAtNul(fuzz::AsText(data, size));
  const kvr::ScannedNumber number = kvr::ScanNumber(text);
  if (number.after > text.size()) __builtin_trap();
  if (number.result != kvr::ScanResult::Failed && number.type != kvr::TypeNumber::None) {
    const kvr::NumberText strText = AsStrText(number);
    (void)kvr::FormatPicture(picture, {.isString = false, .text = strText.view()});
  }
  const kvr::ScannedLongDouble wide = kvr::ScanLongDouble(text);
  if (wide.after > text.size()) __builtin_trap();
  (void)kvr::LongDoubleText(wide.value);
  (void)kvr::FormatPicture(picture, {.isString = true, .text = text});
  for (size_t offset = 0; offset < picture.size(); ++offset) (void)kvr::StartsNumericField(picture, offset);
  return 0;
}
