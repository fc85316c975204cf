// The exported number scanners and the LONGDOUBLE formatter, and the FPU utilities, with the calling convention of
// exported Kova functions. They live in kvr.dll alone.

#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/client/string.h"

namespace kvr {

// One number of any form from `start` on; the result is 0, 13 or 14 for the bit-pattern forms, or -1.
int32_t KstStringToNumber(std::string_view text, int32_t start, int32_t& after, int32_t& type, int64_t& value);

// A LONGDOUBLE with the user's decimal separator: 15, or -1 when only blanks are left. The control word is the
// program's own afterwards, whatever it was before.
int32_t KstStringToLongDouble(std::string_view text, int32_t start, int32_t& after, int32_t& type, long double& value);

String KstLongDoubleToString(long double value, int32_t digits, int32_t exponentLetter, int32_t sign);

uint32_t KstGetFPUControlWord();
uint32_t KstSetFPUControlWord(uint32_t word);
int32_t KstSetFPURounding(int32_t mode);
int32_t KstSetFPUPrecision(int32_t precision);
uint32_t KstEnableFPExceptions();

int32_t FPClassifyL(long double value);
int32_t IsFiniteL(long double value);
int32_t IsInfL(long double value);
int32_t IsNormalL(long double value);
int32_t IsNanL(long double value);
int32_t SignBitL(long double value);
int32_t IsZeroL(long double value);
int32_t IsSubNormalL(long double value);

}  // namespace kvr
