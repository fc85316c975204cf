// See error_names.h. The names come from the two tables of error_number.h: an object in bits 8-15 and a nature in
// bits 0-7.

#include "runtime/errors/error_names.h"

#include <windows.h>

#include <span>

#include "runtime/core/error_number.h"
#include "runtime/strings/text.h"

namespace kvr {
namespace {

// Keeps the run-time's current error number in one variable and turns such numbers into text and
// back. A number with a nonzero upper half holds a system error there, and the system supplies its
// text; otherwise bits 8-15 and 0-7 index the two name tables. ErrorName chooses between these
// forms for both the register and the Kst entry points, while KstErrorNameToNumber goes back from
// table names only.
constinit int32_t errorNumber = 0;

// The first index that names either word, or 0. Entry 0 has no name, so an empty word matches nothing.
int32_t IndexOf(std::span<const std::string_view> names, std::string_view word, std::string_view other) {
  for (size_t i = 1; i < names.size(); ++i) {
    if ((!word.empty() && names[i] == word) || (!other.empty() && names[i] == other)) return static_cast<int32_t>(i);
  }
  return 0;
}

std::string_view NameAt(std::span<const std::string_view> names, uint32_t index) {
  return index < names.size() ? names[index] : std::string_view();
}

String SystemErrorText(int32_t systemError) {
  if (systemError < 0) return String("Unknown System Error Number");
  char buffer[256] = {};
  // Inserts are ignored because no arguments are passed. When the system has no message, the
  // zeroed buffer gives an empty text, which becomes the unknown-name answer below.
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, systemError, 0, buffer,
                 sizeof buffer, nullptr);
  buffer[sizeof buffer - 1] = 0;
  const std::string_view text = TrimmedAsTrim(buffer);
  return String(text.empty() ? "Unknown System Error Name" : text);
}

}  // namespace

void SetErrorNumber(int32_t number) { errorNumber = number; }
void SetErrorFromSystem() { errorNumber = ErrorNumberOfSystemError(static_cast<int32_t>(GetLastError())); }

void ExchangeErrorNumber(Registers& r) {
  const int32_t previous = errorNumber;
  // -1 means read only, so -1 itself cannot be stored this way.
  if (r.eax.number() != -1) errorNumber = r.eax.number();
  r.eax.bits = previous;
}

void ErrorNameInEax(Registers& r) { r.eax.Set(ErrorName(r.eax.number()).release()); }

String ErrorName(int32_t number) {
  // The shift keeps the sign: 0x00050000 asks for system error 5, while 0xFFFF0000 gives -1 and so
  // the unknown-number text.
  if (number >> 16 != 0) return SystemErrorText(number >> 16);
  const std::string_view object = NameAt(kErrorObjectNames, number >> 8 & 0xFF);
  const std::string_view nature = NameAt(kErrorNatureNames, number & 0xFF);
  if ((number & 0xFFFF) == 0) return String("NoError");
  // Object 0, or one beyond the table, leaves the nature to stand alone.
  if (object.empty()) return (number & 0xFF) != 0 ? String(nature) : String("UnknownError");
  if (nature.empty()) return String(object);
  String name = String::Zeroed(object.size() + 1 + nature.size());
  std::string_view(object).copy(name.data(), object.size());
  name.data()[object.size()] = ' ';
  nature.copy(name.data() + object.size() + 1, nature.size());
  return name;
}

// "Object Nature", the two words in either order; a word that names nothing leaves its half 0.
int32_t KstErrorNameToNumber(std::string_view name, int32_t& error) {
  name = TrimmedAsTrim(name);
  // The first space splits the words; a tab counts only when there is no space.
  size_t separator = name.find(' ');
  if (separator == name.npos) separator = name.find('\t');
  const std::string_view first = TrimmedAsTrim(name.substr(0, separator));
  const std::string_view second =
      separator == name.npos ? std::string_view() : TrimmedAsTrim(name.substr(separator + 1));
  // Either word may fill either half, so object 3 with nature 5 gives 0x0305 in both orders.
  error = IndexOf(kErrorObjectNames, first, second) << 8 | IndexOf(kErrorNatureNames, second, first);
  return error;
}

int32_t KstErrorNumberToName(int32_t error, String& name) {
  name = ErrorName(error);
  return 0;
}

int32_t KstSystemErrorNumberToName(int32_t systemError, String& name) {
  name = SystemErrorText(systemError);
  return 0;
}

int32_t KstSystemErrorToError(int32_t systemError, int32_t& error) {
  error = ErrorNumberOfSystemError(systemError);
  return 0;
}

int32_t KstGetSystemError(int32_t& systemError) {
  systemError = static_cast<int32_t>(GetLastError());
  return 0;
}

int32_t KstSetSystemError(int32_t systemError) {
  SetLastError(static_cast<DWORD>(systemError));
  return 0;
}

}  // namespace kvr
