#include "kxl/numbers.h"

#include <windows.h>

#include <cstring>

#include "runtime/client/string.h"

namespace kxl {
namespace entry {

// The run-time's conversion entry points, which follow the C calling convention.
char* SlongText(int32_t value) asm("\"%_string.d.slong\"");
char* UlongText(uint32_t value) asm("\"%_string.d.ulong\"");
char* GiantText(int64_t value) asm("\"%_string.d.giant\"");
char* SingleText(float value) asm("\"%_string.d.single\"");
char* DoubleText(double value) asm("\"%_string.d.double\"");
char* LongDoubleText(long double value) asm("\"%_string.d.longdouble\"");

int32_t SbyteFromText(char* text) asm("\"%_cv.string.to.sbyte.v\"");
uint32_t UbyteFromText(char* text) asm("\"%_cv.string.to.ubyte.v\"");
int32_t SshortFromText(char* text) asm("\"%_cv.string.to.sshort.v\"");
uint32_t UshortFromText(char* text) asm("\"%_cv.string.to.ushort.v\"");
int32_t SlongFromText(char* text) asm("\"%_cv.string.to.slong.v\"");
uint32_t UlongFromText(char* text) asm("\"%_cv.string.to.ulong.v\"");
int64_t GiantFromText(char* text) asm("\"%_cv.string.to.giant.v\"");
long double SingleFromText(char* text) asm("\"%_cv.string.to.single.v\"");
long double DoubleFromText(char* text) asm("\"%_cv.string.to.double.v\"");
long double LongDoubleFromText(char* text) asm("\"%_cv.string.to.longdouble.v\"");

}  // namespace entry
namespace {

using kvr::String;
using kvr::TypeNumber;

template <typename T>
T Read(const void* element) {
  T value;
  std::memcpy(&value, element, sizeof value);
  return value;
}

template <typename T, typename V>
void Write(void* element, V value) {
  const T narrowed = static_cast<T>(value);
  std::memcpy(element, &narrowed, sizeof narrowed);
}

// The LONGDOUBLE reader takes the user's decimal separator, while the text is written with a point.
std::string InLocale(std::string_view text) {
  char separator[4] = ".";
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator);
  std::string local(text);
  if (separator[0] != '.' && separator[0] != '\0') {
    for (char& c : local) {
      if (c == '.') c = separator[0];
    }
  }
  return local;
}

}  // namespace

bool IsNumberType(TypeNumber type) {
  return (type >= TypeNumber::Sbyte && type <= TypeNumber::Klong) ||
         (type >= TypeNumber::Giant && type <= TypeNumber::LongDouble);
}

uint32_t NumberSize(TypeNumber type) {
  switch (type) {
    case TypeNumber::Sbyte:
    case TypeNumber::Ubyte:
      return 1;
    case TypeNumber::Sshort:
    case TypeNumber::Ushort:
      return 2;
    case TypeNumber::Giant:
    case TypeNumber::Double:
      return 8;
    case TypeNumber::LongDouble:
      return 12;
    default:
      return 4;
  }
}

std::string NumberText(TypeNumber type, const void* element) {
  char* text = nullptr;
  switch (type) {
    case TypeNumber::Sbyte:
      text = entry::SlongText(Read<int8_t>(element));
      break;
    case TypeNumber::Ubyte:
      text = entry::SlongText(Read<uint8_t>(element));
      break;
    case TypeNumber::Sshort:
      text = entry::SlongText(Read<int16_t>(element));
      break;
    case TypeNumber::Ushort:
      text = entry::SlongText(Read<uint16_t>(element));
      break;
    case TypeNumber::Ulong:
      text = entry::UlongText(Read<uint32_t>(element));
      break;
    case TypeNumber::Giant:
      text = entry::GiantText(Read<int64_t>(element));
      break;
    case TypeNumber::Single:
      text = entry::SingleText(Read<float>(element));
      break;
    case TypeNumber::Double:
      text = entry::DoubleText(Read<double>(element));
      break;
    case TypeNumber::LongDouble:
      text = entry::LongDoubleText(Read<long double>(element));
      break;
    default:
      text = entry::SlongText(Read<int32_t>(element));
      break;
  }
  const String owned = String::Adopt(text);
  return std::string(owned.view());
}

void StoreNumber(TypeNumber type, std::string_view text, void* element) {
  const String owned(type == TypeNumber::LongDouble ? std::string_view(InLocale(text)) : text);
  char* const object = owned.data();
  switch (type) {
    case TypeNumber::Sbyte:
      return Write<int8_t>(element, entry::SbyteFromText(object));
    case TypeNumber::Ubyte:
      return Write<uint8_t>(element, entry::UbyteFromText(object));
    case TypeNumber::Sshort:
      return Write<int16_t>(element, entry::SshortFromText(object));
    case TypeNumber::Ushort:
      return Write<uint16_t>(element, entry::UshortFromText(object));
    case TypeNumber::Ulong:
      return Write<uint32_t>(element, entry::UlongFromText(object));
    case TypeNumber::Giant:
      return Write<int64_t>(element, entry::GiantFromText(object));
    case TypeNumber::Single:
      return Write<float>(element, entry::SingleFromText(object));
    case TypeNumber::Double:
      return Write<double>(element, entry::DoubleFromText(object));
    case TypeNumber::LongDouble:
      return Write<long double>(element, entry::LongDoubleFromText(object));
    default:
      return Write<int32_t>(element, entry::SlongFromText(object));
  }
}

}  // namespace kxl
