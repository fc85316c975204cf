// Conversions between the language's numeric types, from text to numbers, and from numbers to text: the "%_cv"
// family, STRING$, STR$, SIGNED$, HEX$, BIN$ and OCT$.
//
// A target is named by the C++ type of its storage: int8_t for SBYTE, uint16_t for USHORT, int32_t for SLONG, KLONG
// and the address types, and so on. Results come back as generated code expects them: small integers widened in
// eax, floating values unrounded on the FPU top, for the caller's store to round.

#pragma once

#include <cstdint>
#include <type_traits>

#include "runtime/core/number_text.h"
#include "runtime/intrinsics/strings.h"

namespace kvr::intrinsics {

template <typename Target>
using Converted = std::conditional_t<
    std::is_floating_point_v<Target>, long double,
    std::conditional_t<sizeof(Target) < 4, std::conditional_t<std::is_signed_v<Target>, int32_t, uint32_t>, Target>>;

template <typename Target>
Converted<Target> FromSlong(int32_t value);
template <typename Target>
Converted<Target> FromUlong(uint32_t value);
template <typename Target>
Converted<Target> FromGiant(int64_t value);
template <typename Target, typename Real>
Converted<Target> FromReal(Real value);

// What `text` reads as, through the number scanner; text without a number is 0.
template <typename Target, Taken taken>
Converted<Target> FromText(char* text);
// Through the LONGDOUBLE scanner, with the user's decimal separator. In kvr.dll only.
template <Taken taken>
long double LongDoubleFromText(char* text);

// STRING$ with PlusSign::None, STR$ with Blank, SIGNED$ with Plus.
template <typename T, PlusSign plus>
char* NumberString(T value);

// HEX$, BIN$, OCT$ and their prefixed forms, of a 32-bit value or of a GIANT.
template <Radix radix, Prefix prefix>
char* RadixString(uint32_t value, int32_t digits);
template <Radix radix, Prefix prefix>
char* RadixStringOfGiant(int64_t value, int32_t digits);

}  // namespace kvr::intrinsics
