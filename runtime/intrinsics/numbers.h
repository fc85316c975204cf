// The numeric intrinsics: ABS, rounding, MIN and MAX, SGN and SIGN, powers, GIANT arithmetic and shifts, HIGH0 and
// HIGH1, bit fields and the complex operators. Bodies with plain parameters take the caller's stack arguments; the
// ones that take Registers& sit behind a thunk that keeps every register the body does not set.

#pragma once

#include <cstdint>

#include "runtime/client/thunks.h"

namespace kvr::intrinsics {

int32_t AbsSlong(int32_t value);
uint32_t AbsUlong(uint32_t value);
int64_t AbsGiant(int64_t value);
long double AbsSingle(float value);
long double AbsDouble(double value);
long double AbsLongDouble(long double value);

// INT, FIX, CEIL, ROUNDNE and ROUND; the result keeps its floating type.
template <typename Real>
long double Floor(Real value);
template <typename Real>
long double Truncate(Real value);
template <typename Real>
long double Ceiling(Real value);
template <typename Real>
long double RoundEven(Real value);
template <typename Real>
long double RoundHalfUp(Real value);

template <typename T>
T Max(T a, T b);
template <typename T>
T Min(T a, T b);
template <typename Real>
long double MaxReal(Real a, Real b);
template <typename Real>
long double MinReal(Real a, Real b);

int32_t __stdcall SgnLongDouble(long double value);
int32_t __stdcall SignLongDouble(long double value);

// The power of DOUBLE operands, as every "**" computes it: stored once as a DOUBLE.
double Power(double base, double exponent);

}  // namespace kvr::intrinsics

// Power for the assembly entry points, which leave the operands on the FPU stack to us.
extern "C" double KovaPowerOfDoubles(double base, double exponent);
extern "C" void KovaPowerOnFpuStack();
extern "C" void KovaReversedPowerOnFpuStack();

namespace kvr::intrinsics {

// Integer powers: the base in a0 and the exponent in a1, or the other way round for the reversed forms.
template <typename T, bool reversed>
void IntegerPower(Registers& r);

void MultiplyGiant(Registers& r);
void DivideGiant(Registers& r);
void RemainderGiant(Registers& r);
void ShiftGiantLeft(Registers& r);
void ShiftGiantRight(Registers& r);
void ShiftGiantRightSigned(Registers& r);

void HighestOne(Registers& r);
void HighestZero(Registers& r);
void HighestOneGiant(Registers& r);
void HighestZeroGiant(Registers& r);

int32_t ExtractSigned(uint32_t value, uint32_t width, uint32_t offset);
uint32_t ExtractUnsigned(uint32_t value, uint32_t width, uint32_t offset);
uint32_t SetField(uint32_t value, uint32_t width, uint32_t offset);
uint32_t ClearField(uint32_t value, uint32_t width, uint32_t offset);
uint32_t MakeField(uint32_t value, uint32_t width, uint32_t offset);
// The same with a BITFIELD value: the offset in bits 0-4, the width in bits 5-9.
int32_t ExtractSignedOf(uint32_t value, uint32_t field);
uint32_t ExtractUnsignedOf(uint32_t value, uint32_t field);
uint32_t SetFieldOf(uint32_t value, uint32_t field);
uint32_t ClearFieldOf(uint32_t value, uint32_t field);
uint32_t MakeFieldOf(uint32_t value, uint32_t field);

// The left operand's address in esi, the right one's in edi, the result block's in eax.
template <typename Real>
void AddComplex(Registers& r);
template <typename Real>
void SubtractComplex(Registers& r);
template <typename Real>
void MultiplyComplex(Registers& r);
template <typename Real>
void DivideComplex(Registers& r);
// The operands' addresses in eax and ebx; Equal when both parts are.
template <typename Real>
Order CompareComplex(Registers& r);

}  // namespace kvr::intrinsics
