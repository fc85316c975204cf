// The conversions and number texts. The range rules are those of runtime/core/conversion.h, which the compiler
// shares; what this file adds is the run-time's reaction to a value that does not fit: the integer overflow
// exception. A text too large for DOUBLE reads as infinity and raises nothing, since it often comes from a file.

#include "runtime/intrinsics/conversions.h"

#include "runtime/client/errors.h"
#include "runtime/client/object.h"
#include "runtime/core/conversion.h"
#include "runtime/core/fpu.h"

namespace kvr::intrinsics {
namespace {

// Turns numbers into other number types, text into numbers, and numbers into new run-time strings,
// through templates whose instances are spelled out at the end. An integer target takes one path:
// ToInteger yields an optional, and Checked turns an empty one into an overflow exception plus the
// wrapped bits. Floating targets skip that check and come back as long double. The text makers
// format into a temporary and copy its view through NewText, so their result is whatever NewString
// gave, filled in.
template <typename Target>
Converted<Target> Checked(std::optional<Target> value, Target bits) {
  if (!value) {
    RaiseOverflow();
    // Reached when RaiseOverflow returns; the caller then gets the wrapped bits, such as 300 - 256
    // = 44 for 300 cast to uint8_t.
    return bits;
  }
  return *value;
}

char* NewText(std::string_view text) {
  char* result = NewString(static_cast<uint32_t>(text.size()));
  // A null from NewString goes back to the caller with nothing copied. The loop writes the
  // characters of the text only, no terminator.
  if (result) {
    for (size_t i = 0; i < text.size(); ++i) result[i] = text[i];
  }
  return result;
}

// The text of a number is a run-time string at most, so the scanner sees only its characters.
ScannedNumber Scan(char* text) { return ScanNumber(TextOf(text)); }

}  // namespace

template <typename Target>
Converted<Target> FromSlong(int32_t value) {
  // The result is long double for a floating target, which holds every 32-bit integer exactly:
  // 16777217 for a float target stays 16777217 until the caller stores it.
  if constexpr (std::is_floating_point_v<Target>) {
    return value;
  } else {
    return Checked(ToInteger<Target>(value), static_cast<Target>(value));
  }
}

template <typename Target>
Converted<Target> FromUlong(uint32_t value) {
  if constexpr (std::is_floating_point_v<Target>) {
    return value;
  } else {
    // The cast wraps to the target's size, so 4294967295 gives the bits of -1 for int32_t.
    return Checked(ToInteger<Target>(value), static_cast<Target>(value));
  }
}

template <typename Target>
Converted<Target> FromGiant(int64_t value) {
  if constexpr (std::is_floating_point_v<Target>) {
    // The 64-bit significand of the x87 long double holds every int64_t, so nothing is rounded
    // here.
    return value;
  } else {
    return Checked(ToInteger<Target>(value), static_cast<Target>(value));
  }
}

template <typename Target, typename Real>
Converted<Target> FromReal(Real value) {
  if constexpr (std::is_floating_point_v<Target>) {
    return value;
  } else {
    // Widening is exact, so one path serves all three real types. The bits go through int64_t
    // because casting an out-of-range real straight to a narrow integer is undefined in C++, while
    // narrowing an integer wraps. Both arguments are evaluated before the call, so this rounding
    // runs for values that fit as well.
    const long double wide = value;
    return Checked(ToInteger<Target>(wide), static_cast<Target>(fpu::RoundToInt64(wide)));
  }
}

template <typename Target, Taken taken>
Converted<Target> FromText(char* text) {
  // The scan must come before the release. With Taken::s the text is consumed and the caller must
  // not use it again; with Taken::v it is left alone. Releasing it ahead of Checked means that a
  // handler that unwinds from the overflow leaves no text behind.
  const ScannedNumber number = Scan(text);
  if (taken == Taken::s) FreeObject(text);
  if constexpr (std::is_floating_point_v<Target>) {
    return ToReal(number);
  } else {
    return Checked(ToInteger<Target>(number), static_cast<Target>(number.bits));
  }
}

template <typename T, PlusSign plus>
char* NumberString(T value) {
  if constexpr (std::is_same_v<T, float>) {
    // The temporary lives until the end of this statement, so the copy has to be made within it.
    return NewText(SingleText(value, plus).view());
  } else if constexpr (std::is_same_v<T, double>) {
    return NewText(DoubleText(value, plus).view());
  } else if constexpr (std::is_same_v<T, long double>) {
    return NewText(LongDoubleText(value, plus).view());
  } else {
    return NewText(IntegerText(value, plus).view());
  }
}

template <Radix radix, Prefix prefix>
char* RadixString(uint32_t value, int32_t digits) {
  return NewText(RadixText(value, 32, radix, static_cast<uint32_t>(digits), prefix).view());
}

template <Radix radix, Prefix prefix>
char* RadixStringOfGiant(int64_t value, int32_t digits) {
  // The cast keeps the bit pattern, so -1 is written as 64 set bits, not with a sign.
  return NewText(RadixText(static_cast<uint64_t>(value), 64, radix, static_cast<uint32_t>(digits), prefix).view());
}

// The entry points are the instances that the export table names.
#define KOVA_CONVERSIONS_TO(Target)                            \
  template Converted<Target> FromSlong<Target>(int32_t);       \
  template Converted<Target> FromUlong<Target>(uint32_t);      \
  template Converted<Target> FromGiant<Target>(int64_t);       \
  template Converted<Target> FromReal<Target, float>(float);   \
  template Converted<Target> FromReal<Target, double>(double); \
  template Converted<Target> FromReal<Target, long double>(long double);
// The header only declares these templates, so a new target type needs a line here, or its callers
// fail to link.
KOVA_CONVERSIONS_TO(int8_t)
KOVA_CONVERSIONS_TO(uint8_t)
KOVA_CONVERSIONS_TO(int16_t)
KOVA_CONVERSIONS_TO(uint16_t)
KOVA_CONVERSIONS_TO(int32_t)
KOVA_CONVERSIONS_TO(uint32_t)
KOVA_CONVERSIONS_TO(int64_t)
KOVA_CONVERSIONS_TO(float)
KOVA_CONVERSIONS_TO(double)
KOVA_CONVERSIONS_TO(long double)
#undef KOVA_CONVERSIONS_TO

#define KOVA_CONVERSIONS_FROM_TEXT(Target)                      \
  template Converted<Target> FromText<Target, Taken::v>(char*); \
  template Converted<Target> FromText<Target, Taken::s>(char*);
KOVA_CONVERSIONS_FROM_TEXT(int8_t)
KOVA_CONVERSIONS_FROM_TEXT(uint8_t)
KOVA_CONVERSIONS_FROM_TEXT(int16_t)
KOVA_CONVERSIONS_FROM_TEXT(uint16_t)
KOVA_CONVERSIONS_FROM_TEXT(int32_t)
KOVA_CONVERSIONS_FROM_TEXT(uint32_t)
KOVA_CONVERSIONS_FROM_TEXT(int64_t)
KOVA_CONVERSIONS_FROM_TEXT(float)
KOVA_CONVERSIONS_FROM_TEXT(double)
#undef KOVA_CONVERSIONS_FROM_TEXT

#define KOVA_NUMBER_STRINGS(T)                        \
  template char* NumberString<T, PlusSign::None>(T);  \
  template char* NumberString<T, PlusSign::Blank>(T); \
  template char* NumberString<T, PlusSign::Plus>(T);
KOVA_NUMBER_STRINGS(int32_t)
KOVA_NUMBER_STRINGS(uint32_t)
KOVA_NUMBER_STRINGS(int64_t)
KOVA_NUMBER_STRINGS(float)
KOVA_NUMBER_STRINGS(double)
KOVA_NUMBER_STRINGS(long double)
#undef KOVA_NUMBER_STRINGS

#define KOVA_RADIX_STRINGS(radix)                                                     \
  template char* RadixString<Radix::radix, Prefix::Without>(uint32_t, int32_t);       \
  template char* RadixString<Radix::radix, Prefix::With>(uint32_t, int32_t);          \
  template char* RadixStringOfGiant<Radix::radix, Prefix::Without>(int64_t, int32_t); \
  template char* RadixStringOfGiant<Radix::radix, Prefix::With>(int64_t, int32_t);
KOVA_RADIX_STRINGS(Hex)
KOVA_RADIX_STRINGS(Binary)
KOVA_RADIX_STRINGS(Octal)
#undef KOVA_RADIX_STRINGS

}  // namespace kvr::intrinsics
