// See format_entry.h. A picture that cannot take the value is reported on standard output, as PRINT would, and the
// run-time error number says InvalidArgument.

#include "runtime/intrinsics/format_entry.h"

#include <windows.h>

#include <bit>

#include "runtime/client/errors.h"
#include "runtime/client/unwind_guard.h"
#include "runtime/core/format.h"
#include "runtime/core/number_text.h"
#include "runtime/core/type_number.h"

namespace kvr {
namespace {

// Formats one value by a picture: the two words are decoded by type into text, FormatPicture does
// the layout, and an error message goes to standard output while the error number is set. The
// constant is computed at compile time from the error's name.
constexpr int32_t kInvalidArgument = ErrorNumber("", "InvalidArgument");
// Stops the build if the name ever maps to another number.
static_assert(kInvalidArgument == 57);

void ReportOnStandardOutput(std::string_view message) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD written;
  // With no overlapped structure, WriteFile needs the address for the count, though it is not
  // read.
  WriteFile(output, message.data(), static_cast<DWORD>(message.size()), &written, nullptr);
  WriteFile(output, "\n", 1, &written, nullptr);
}

// The number as STR$ writes it.
NumberText NumberOf(TypeNumber type, uint32_t low, uint32_t high) {
  const uint64_t bits = uint64_t{high} << 32 | low;
  switch (type) {
    // The double 1.0 arrives as low 0 and high 0x3FF00000.
    case TypeNumber::Double:
      return DoubleText(std::bit_cast<double>(bits), PlusSign::Blank);
    case TypeNumber::Single:
      return SingleText(std::bit_cast<float>(low), PlusSign::Blank);
    case TypeNumber::Giant:
      return IntegerText(static_cast<int64_t>(bits), PlusSign::Blank);
    case TypeNumber::Ulong:
      return IntegerText(low, PlusSign::Blank);
    default:
      // Types without a case of their own are read as a signed 32-bit value from the low word.
      return IntegerText(static_cast<int32_t>(low), PlusSign::Blank);
  }
}

}  // namespace

String KrtFormat(std::string_view picture, int32_t type, uint32_t low, uint32_t high) {
  if (picture.empty()) return String();
  const auto typeNumber = static_cast<TypeNumber>(type);
  Formatted formatted;
  if (typeNumber == TypeNumber::String) {
    // A null address counts as empty text; otherwise the text ends at its first zero byte.
    const char* text = reinterpret_cast<const char*>(low);
    formatted = FormatPicture(picture, {.isString = true, .text = text ? std::string_view(text) : std::string_view()});
  } else {
    const NumberText number = NumberOf(typeNumber, low, high);
    formatted = FormatPicture(picture, {.text = number.view()});
  }
  // An error does not end the call: the text that came with it is still returned.
  if (!formatted.error.empty()) {
    ReportOnStandardOutput(formatted.error);
    ExchangeError(kInvalidArgument);
  }
  const DestroyedOnUnwind guard(formatted);
  return String(formatted.text);
}

int32_t ValidFormat(std::string_view picture, int32_t offset) {
  // Tested before the cast, which would turn -1 into 4294967295.
  if (offset < 0) return 0;
  return Truth(StartsNumericField(picture, static_cast<uint32_t>(offset)));
}

void __stdcall StartLibraryKformat() {}

}  // namespace kvr
