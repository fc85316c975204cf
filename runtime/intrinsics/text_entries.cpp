// See text_entries.h. The scanning and the formatting are the portable core's; what is added here is the user's
// locale, the run-time error number and the program's control word.

#include "runtime/intrinsics/text_entries.h"

#include <windows.h>

#include "runtime/client/errors.h"
#include "runtime/core/fpu.h"
#include "runtime/core/number_scanner.h"
#include "runtime/core/number_text.h"
#include "runtime/core/type_number.h"
#include "runtime/intrinsics/conversions.h"

namespace kvr {
namespace {

// Wrappers that convert argument types and pass numbers between text and binary form, and others
// that read, change or test x87 state. Text to LONGDOUBLE runs from LongDoubleFromText through
// KstStringToLongDouble to the scanner, with the separator found here, or a point if the locale
// query fails. The control word is shared state: the functions that change it on request return
// the old word, which KstSetFPUControlWord can put back.
char UserDecimalSeparator() {
  char separator[7];
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator) == 0) return '.';
  return separator[0];
}

int32_t ClassOf(long double value) { return static_cast<int32_t>(fpu::Classify(value)); }

// In an x87 examine result this bit is set for NaN and infinity but clear for zero, normal and
// subnormal values, so IsFiniteL needs one test.
constexpr uint16_t kC0 = 0x0100;

}  // namespace

int32_t KstStringToNumber(std::string_view text, int32_t start, int32_t& after, int32_t& type, int64_t& value) {
  const ScannedNumber number = ScanNumber(text, static_cast<uint32_t>(start));
  after = static_cast<int32_t>(number.after);
  // `value` takes the scanned bits unconverted, so their meaning depends on `type`.
  type = static_cast<int32_t>(number.type);
  value = static_cast<int64_t>(number.bits);
  return static_cast<int32_t>(number.result);
}

int32_t KstStringToLongDouble(std::string_view text, int32_t start, int32_t& after, int32_t& type, long double& value) {
  // Returns before any output is written; LongDoubleFromText then yields the 0 it started with.
  if (text.empty()) return -1;
  value = 0;
  type = 0;
  const ScannedLongDouble number = ScanLongDouble(text, static_cast<uint32_t>(start), UserDecimalSeparator());
  after = static_cast<int32_t>(number.after);
  // Comes before the next return, so the program's word is in force whether or not a number was
  // found.
  fpu::SetControlWord(fpu::kProgramWord);
  if (!number.found) return -1;
  // A number out of range still counts as found: the error number is set, and the scanner's value
  // and type 15 go back as usual.
  if (number.range == Range::Overflow) ExchangeError(ErrorNumber("Data", "Overflow"));
  if (number.range == Range::Underflow) ExchangeError(ErrorNumber("Data", "Underflow"));
  value = number.value;
  type = static_cast<int32_t>(TypeNumber::LongDouble);
  return type;
}

String KstLongDoubleToString(long double value, int32_t digits, int32_t exponentLetter, int32_t sign) {
  return String(LongDoubleText(value, digits, static_cast<char>(exponentLetter), static_cast<char>(sign)).view());
}

uint32_t KstGetFPUControlWord() { return fpu::ControlWord(); }

uint32_t KstSetFPUControlWord(uint32_t word) {
  const uint16_t previous = fpu::ControlWord();
  // Only the low 16 bits count: 0x1037F sets 0x037F.
  fpu::SetControlWord(static_cast<uint16_t>(word));
  return previous;
}

int32_t KstSetFPURounding(int32_t mode) {
  if (mode < 0 || mode > 3) return -1;
  const uint16_t previous = fpu::ControlWord();
  // The rounding field starts at bit 10, so mode 3 becomes 0x0C00. The old word is never negative,
  // which keeps it distinct from the -1 for a bad mode.
  fpu::SetControlWord(fpu::WithRounding(previous, static_cast<fpu::Rounding>(mode << 10)));
  return previous;
}

int32_t KstSetFPUPrecision(int32_t precision) {
  // Indexed by `precision`; 0x0100 is left out because the x87 reserves that encoding.
  constexpr uint16_t kFields[] = {0x0000, 0x0200, 0x0300};
  if (precision < 0 || precision > 2) return -1;
  const uint16_t previous = fpu::ControlWord();
  fpu::SetControlWord((previous & ~fpu::kPrecisionField) | kFields[precision]);
  return previous;
}

uint32_t KstEnableFPExceptions() {
  const uint16_t previous = fpu::ControlWord();
  // A set mask bit suppresses its exception, so clearing the bits enables the traps.
  fpu::SetControlWord(previous & ~fpu::kTrapMasks);
  return previous;
}

int32_t FPClassifyL(long double value) { return ClassOf(value); }
int32_t IsFiniteL(long double value) { return Truth(!(ClassOf(value) & kC0)); }
int32_t IsInfL(long double value) { return Truth(fpu::Classify(value) == fpu::Class::Infinite); }
int32_t IsNormalL(long double value) { return Truth(fpu::Classify(value) == fpu::Class::Normal); }
int32_t IsNanL(long double value) { return Truth(fpu::Classify(value) == fpu::Class::Nan); }
int32_t SignBitL(long double value) { return Truth(fpu::SignBit(value)); }
int32_t IsZeroL(long double value) { return Truth(fpu::Classify(value) == fpu::Class::Zero); }
int32_t IsSubNormalL(long double value) { return Truth(fpu::Classify(value) == fpu::Class::Subnormal); }

namespace intrinsics {

template <Taken taken>
long double LongDoubleFromText(char* text) {
  int32_t after = 0, type = 0;
  long double value = 0;
  KstStringToLongDouble(TextOf(text), 0, after, type, value);
  // Freed only after the scan, which reads the characters through a view of this block.
  if (taken == Taken::s) FreeObject(text);
  return value;
}

template long double LongDoubleFromText<Taken::v>(char*);
template long double LongDoubleFromText<Taken::s>(char*);

}  // namespace intrinsics
}  // namespace kvr
