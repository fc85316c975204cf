// The numeric intrinsics. 64-bit division and checked products are written out here, since a Kova program that
// links these objects has no support library for them; the x87 does only what C++ cannot say: rounding by the
// control word, and the power.

#include "runtime/intrinsics/numbers.h"

#include <bit>
#include <limits>

#include "runtime/client/errors.h"
#include "runtime/core/fpu.h"
#include "runtime/intrinsics/float_faults.h"

namespace kvr::intrinsics {
namespace {

// Implements rounding, absolute values, MIN and MAX, powers, 64-bit arithmetic, bit fields and
// complex numbers. Functions that take Registers read their operands from the register block, or
// through addresses in it, and most write the result back there. GIANT products and quotients are
// worked out on unsigned magnitudes, with the sign put on last. Integer powers try exact squaring
// first and fall back on the floating Power. The x87 control word is shared with the caller, so
// code that changes it must put it back.
constexpr uint64_t kGiantSignBit = uint64_t{1} << 63;
// The value that the x87 stores when an integer result does not fit, -2^63. It is also the lowest
// GIANT, which is why AbsGiant tests for it.
constexpr int64_t kGiantIndefinite = std::numeric_limits<int64_t>::min();

// One block of assembly, so that no arithmetic of the caller's can move inside the changed rounding.
long double RoundBy(long double value, fpu::Rounding rounding) {
  uint16_t saved, changed;
  long double result;
  // The mask 0xF3FF clears bits 10 and 11, the rounding field, so the enumerators of fpu::Rounding
  // must already sit at those bits. The caller's word is loaded again before the block ends.
  asm volatile(
      "fnstcw %[saved]\n"
      "movw %[saved], %%ax\n"
      "andw $0xF3FF, %%ax\n"
      "orw %[rounding], %%ax\n"
      "movw %%ax, %[changed]\n"
      "fldcw %[changed]\n"
      "frndint\n"
      "fldcw %[saved]"
      : "=t"(result), [saved] "=m"(saved), [changed] "=m"(changed)
      : "0"(value), [rounding] "ri"(static_cast<uint16_t>(rounding))
      : "eax", "cc");
  return result;
}

// Negating as unsigned is defined for the lowest value too, whose magnitude is 2^63.
uint64_t Magnitude(int64_t value) { return value < 0 ? -static_cast<uint64_t>(value) : value; }

// a x b, or false when the product needs more than 64 bits.
bool MultiplyUnsigned(uint64_t a, uint64_t b, uint64_t& product) {
  const auto aLow = static_cast<uint32_t>(a), aHigh = static_cast<uint32_t>(a >> 32);
  const auto bLow = static_cast<uint32_t>(b), bHigh = static_cast<uint32_t>(b >> 32);
  // Two non-zero high halves already make a product of 2^64 or more. Past this test one of the
  // cross terms is 0, so their sum cannot overflow.
  if (aHigh != 0 && bHigh != 0) return false;
  const uint64_t cross = uint64_t{aHigh} * bLow + uint64_t{aLow} * bHigh;
  if (cross >> 32 != 0) return false;
  const uint64_t low = uint64_t{aLow} * bLow;
  product = low + (cross << 32);
  // A sum that wrapped is smaller than its first term. For a = 2^32 + 1 and b = 3, cross and low
  // are both 3 and the product is 3 x 2^32 + 3. After a carry the product has been written
  // although the answer is false.
  return product >= low;
}

// The signed product, or false when it is outside the GIANT range.
bool MultiplySigned(int64_t a, int64_t b, int64_t& product) {
  uint64_t magnitude;
  if (!MultiplyUnsigned(Magnitude(a), Magnitude(b), magnitude)) return false;
  const bool negative = (a < 0) != (b < 0) && magnitude != 0;
  // The limit is 2^63 for a negative product and 2^63 - 1 otherwise. The product stays unset when
  // this fails.
  if (magnitude > kGiantSignBit - !negative) return false;
  product = static_cast<int64_t>(negative ? -magnitude : magnitude);
  return true;
}

uint64_t DivideUnsigned(uint64_t dividend, uint64_t divisor, uint64_t& remainder) {
  // The divisor must not be 0; callers test with DivisorIsZero first. When both values fit 32
  // bits, the processor's own division does the work.
  if ((dividend | divisor) >> 32 == 0) {
    remainder = static_cast<uint32_t>(dividend) % static_cast<uint32_t>(divisor);
    return static_cast<uint32_t>(dividend) / static_cast<uint32_t>(divisor);
  }
  uint64_t quotient = 0;
  remainder = 0;
  for (int bit = 63; bit >= 0; --bit) {
    // Long division, one bit of the dividend at a time. The remainder is below the divisor before
    // each step, and the divisor is a magnitude of at most 2^63, so the shift loses no bit. 2^32
    // divided by 3 ends with quotient 1431655765 and remainder 1.
    remainder = remainder << 1 | (dividend >> bit & 1);
    if (remainder >= divisor) {
      remainder -= divisor;
      quotient |= uint64_t{1} << bit;
    }
  }
  return quotient;
}

// The FPU would fault on a zero divisor unless the dividend is 0 too, which gives the integer indefinite.
bool DivisorIsZero(Registers& r) {
  if (r.a1() != 0) return false;
  // Raised only if the control word unmasks it. When it is masked, or a handler resumes, a0
  // becomes the indefinite value and the caller returns without dividing.
  if (r.a0() != 0) RaiseFloatFault(FloatFault::DivideByZero);
  r.SetA0(kGiantIndefinite);
  return true;
}

// A quiet NaN with a clear sign bit.
constexpr double kUndefinedPower = std::bit_cast<double>(uint64_t{0x7FFFFFFFFFFFFFFF});

// 2^(exponent x log2 base) on the x87, for a base above 0 or a NaN.
long double PositivePower(long double base, long double exponent) {
  long double logarithm;
  asm("fyl2x" : "=t"(logarithm) : "0"(base), "u"(exponent) : "st(1)");
  long double whole;
  // f2xm1 accepts only -1 to 1, so the logarithm is split. Power sets rounding to nearest, which
  // keeps the fraction within 0.5 of 0. For 2^3.5 the whole is 4 and the fraction -0.5.
  asm("frndint" : "=t"(whole) : "0"(logarithm));
  long double fraction = logarithm - whole;
  asm("f2xm1" : "=t"(fraction) : "0"(fraction));
  long double result;
  // f2xm1 gives 2^fraction - 1, hence the added 1. In the same example 0.7071 scaled by 2^4 gives
  // 11.3137.
  asm("fscale" : "=t"(result) : "0"(fraction + 1), "u"(whole));
  return result;
}

// The limit of a type's magnitude: for its positive values, and for its negative ones.
template <typename T>
struct MagnitudeLimit {
  // For int32_t these are 2147483647 and 2147483648, so (-2)^31 still counts as exact.
  static constexpr uint64_t positive = static_cast<uint64_t>(std::numeric_limits<T>::max());
  static constexpr uint64_t negative = std::is_signed_v<T> ? positive + 1 : 0;
};

// base ^ exponent by repeated squaring, when it fits the type.
template <typename T>
bool ExactPower(T base, T exponent, T& result) {
  // A negative exponent goes to the caller's floating path.
  if (exponent < 0) return false;
  const bool negative = base < 0 && (exponent & 1);
  const uint64_t limit = negative ? MagnitudeLimit<T>::negative : MagnitudeLimit<T>::positive;
  uint64_t factor = Magnitude(base);
  uint64_t power = 1;
  // Each round uses the lowest bit of the exponent. For 3^5 the power becomes 3, the factor goes
  // to 9 and then 81, and the last bit gives 3 x 81 = 243. Exponent 0 leaves at once with 1, for
  // base 0 too.
  for (uint64_t remaining = static_cast<uint64_t>(exponent);;) {
    if (remaining & 1) {
      if (!MultiplyUnsigned(power, factor, power) || power > limit) return false;
    }
    remaining >>= 1;
    if (remaining == 0) break;
    // Squaring the factor is needed only while a bit of the exponent is left, and 0 or 1 stay as they are.
    if (factor > 1 && !MultiplyUnsigned(factor, factor, factor)) return false;
  }
  result = static_cast<T>(negative ? -power : power);
  return true;
}

// A width of 0 stands for all 32 bits. Widths must be below 32, since a shift by 32 is undefined;
// callers reduce them with & 31.
uint32_t Mask(uint32_t width) { return width == 0 ? 0xFFFFFFFF : (uint32_t{1} << width) - 1; }

// Counts over 64 bits, so a 32-bit argument must arrive zero-extended: 0x10 has 59 leading zeros
// and gives 4.
int32_t HighestSetBit(uint64_t bits) { return bits == 0 ? -1 : 63 - std::countl_zero(bits); }

template <typename Real>
Real* Operand(const Register& r) {
  return r.pointer<Real>();
}

}  // namespace

int32_t AbsSlong(int32_t value) {
  // The lowest value has no positive counterpart. If RaiseOverflow returns, the unsigned negation
  // yields the same value again.
  if (value == std::numeric_limits<int32_t>::min()) RaiseOverflow();
  return value < 0 ? static_cast<int32_t>(-static_cast<uint32_t>(value)) : value;
}

uint32_t AbsUlong(uint32_t value) { return value; }

int64_t AbsGiant(int64_t value) {
  if (value == kGiantIndefinite) RaiseOverflow();
  return static_cast<int64_t>(Magnitude(value));
}

// Only the sign bit is cleared, so -0 becomes +0.
long double AbsSingle(float value) { return __builtin_fabsl(value); }
long double AbsDouble(double value) { return __builtin_fabsl(value); }
long double AbsLongDouble(long double value) { return __builtin_fabsl(value); }

// Rounds toward minus infinity: -2.5 gives -3, where Truncate and Ceiling give -2.
template <typename Real>
long double Floor(Real value) {
  return RoundBy(value, fpu::Rounding::Down);
}

template <typename Real>
long double Truncate(Real value) {
  return RoundBy(value, fpu::Rounding::TowardZero);
}

template <typename Real>
long double Ceiling(Real value) {
  return RoundBy(value, fpu::Rounding::Up);
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
template <typename Real>
long double RoundEven(Real value) {
  return RoundBy(value, fpu::Rounding::Nearest);
}

// The half is added first, so that ROUND(-0.5) comes out as +0.
template <typename Real>
long double RoundHalfUp(Real value) {
  // The sum is formed under the caller's rounding and precision, before RoundBy switches the
  // rounding. 2.5 becomes 3.0 and then 3, while -2.5 becomes -2.0 and then -2.
  volatile long double sum = static_cast<long double>(value) + 0.5L;
  return RoundBy(sum, fpu::Rounding::Down);
}

template <typename T>
T Max(T a, T b) {
  return b > a ? b : a;
}

template <typename T>
T Min(T a, T b) {
  return b < a ? b : a;
}

// An unordered comparison, with a NaN, is false: MAX keeps the first argument and MIN takes the second.
template <typename Real>
long double MaxReal(Real a, Real b) {
  return b > a ? b : a;
}

template <typename Real>
long double MinReal(Real a, Real b) {
  // With arguments 1 and NaN this gives NaN, and with NaN and 1 it gives 1. Equal arguments return
  // the first, which matters for +0 and -0.
  return a <= b ? a : b;
}

// A NaN is not zero, so its sign bit decides between -1 and 1.
int32_t __stdcall SgnLongDouble(long double value) {
  if (fpu::Classify(value) == fpu::Class::Zero) return 0;
  return fpu::SignBit(value) ? -1 : 1;
}

// Zero has no case of its own here: +0 gives 1 and -0 gives -1.
int32_t __stdcall SignLongDouble(long double value) { return fpu::SignBit(value) ? -1 : 1; }

double Power(double base, double exponent) {
  // The order of these tests matters: 0^0 is 1 because the exponent is looked at first. A zero
  // base must leave before PositivePower, which takes its logarithm.
  if (exponent == 0) return 1;
  if (base == 0) return exponent < 0 ? kUndefinedPower : 0;
  if (exponent == 1) return base;
  // Read before the word is borrowed, since the faults below depend on what the caller has
  // unmasked.
  const uint16_t callerWord = fpu::ControlWord();
  bool negate = false;
  if (base < 0) {
    int64_t whole = 0;
    fpu::BorrowWith(fpu::WithRounding(fpu::kResetWord, fpu::Rounding::TowardZero),
                    [&] { whole = fpu::RoundToInt64(exponent); });
    // A negative base needs a whole exponent. (-2)^3 has the odd whole 3, so 2^3 is computed and
    // negated to -8; (-2)^0.5 is undefined.
    if (static_cast<long double>(whole) != exponent) return kUndefinedPower;
    negate = whole & 1;
    base = -base;
  }
  long double power = 0;
  uint16_t status = 0;
  // Keeps the caller's precision, masks all six x87 exceptions and leaves the rounding field 0,
  // which is nearest.
  const uint16_t word = (callerWord & fpu::kPrecisionField) | 0x3F;
  fpu::BorrowWith(word, [&] {
    power = PositivePower(base, exponent);
    // The flags are taken while the borrowed word is still in force, right after the computation
    // they describe.
    status = fpu::StatusWord();
  });
  // The volatile store rounds to DOUBLE. Without it the value could stay in an 80-bit register,
  // and the range test below would not see what the caller gets.
  volatile double stored = static_cast<double>(negate ? -power : power);
  const double result = stored;
  // One fault for one power, whether the x87 flagged it on the way or the DOUBLE store would.
  if (status & static_cast<uint16_t>(FloatFault::Overflow)) {
    RaiseFloatFault(FloatFault::Overflow, callerWord);
  } else if (status & static_cast<uint16_t>(FloatFault::Underflow)) {
    RaiseFloatFault(FloatFault::Underflow, callerWord);
  } else if (!__builtin_isnan(result)) {
    // Passing false says that a zero or infinity here is not exact, so a result that became 0 in
    // the store counts as underflow.
    RaiseForDouble(result, false, callerWord);
  }
  return result;
}

}  // namespace kvr::intrinsics

extern "C" double KovaPowerOfDoubles(double base, double exponent) { return kvr::intrinsics::Power(base, exponent); }

namespace kvr::intrinsics {

template <typename T, bool reversed>
void IntegerPower(Registers& r) {
  // The cast to T gives eax its sign for int32_t. With 2 in the first register and 5 in the
  // second, the plain form computes 2^5 = 32 and the reversed one 5^2 = 25.
  const int64_t first = sizeof(T) == 8 ? r.a0() : static_cast<T>(r.eax.bits);
  const int64_t second = sizeof(T) == 8 ? r.a1() : static_cast<T>(r.ebx.bits);
  const auto base = static_cast<T>(reversed ? second : first);
  const auto exponent = static_cast<T>(reversed ? first : second);
  T exact;
  // The exact path comes first because a DOUBLE carries only 53 bits: 3^39 fits a GIANT but needs
  // more than that.
  if (ExactPower<T>(base, exponent, exact)) {
    if constexpr (sizeof(T) == 8) {
      r.SetA0(exact);
    } else {
      r.eax.bits = static_cast<uint32_t>(exact);
    }
    return;
  }
  const double power = Power(static_cast<double>(base), static_cast<double>(exponent));
  if constexpr (sizeof(T) == 8) {
    r.SetA0(fpu::RoundToInt64(power));
  } else if constexpr (std::is_signed_v<T>) {
    r.eax.bits = static_cast<uint32_t>(fpu::RoundToInt32(power));
  } else {
    const int64_t wide = fpu::RoundToInt64(power);
    // Any bit above the low 32 means that the result does not fit. 2^32 raises the overflow, and
    // if that returns, eax gets 0.
    if (wide >> 32 != 0) RaiseOverflow();
    r.eax.bits = static_cast<uint32_t>(wide);
  }
}

void MultiplyGiant(Registers& r) {
  int64_t product;
  // A product outside the GIANT range raises nothing; a0 just becomes the indefinite value.
  r.SetA0(MultiplySigned(r.a0(), r.a1(), product) ? product : kGiantIndefinite);
}

void DivideGiant(Registers& r) {
  if (DivisorIsZero(r)) return;
  const int64_t a = r.a0(), b = r.a1();
  uint64_t remainder;
  const uint64_t quotient = DivideUnsigned(Magnitude(a), Magnitude(b), remainder);
  // The quotient is cut toward zero: -7 / 2 gives -3. The lowest GIANT divided by -1 has magnitude
  // 2^63, which the cast turns back into the lowest GIANT.
  r.SetA0(static_cast<int64_t>((a < 0) != (b < 0) ? -quotient : quotient));
}

void RemainderGiant(Registers& r) {
  if (DivisorIsZero(r)) return;
  const int64_t a = r.a0();
  uint64_t remainder;
  DivideUnsigned(Magnitude(a), Magnitude(r.a1()), remainder);
  // The sign follows the dividend alone: -7 by 2 leaves -1, and 7 by -2 leaves 1.
  r.SetA0(static_cast<int64_t>(a < 0 ? -remainder : remainder));
}

// The count is in ecx; one outside 1..63 leaves the value as it is.
void ShiftGiantLeft(Registers& r) {
  const uint32_t count = r.ecx.bits;
  // A count of 0 wraps to 4294967295 in the subtraction, so one comparison covers both ends of the
  // range.
  if (count - 1 < 63) r.SetA0(static_cast<int64_t>(static_cast<uint64_t>(r.a0()) << count));
}

void ShiftGiantRight(Registers& r) {
  const uint32_t count = r.ecx.bits;
  // The unsigned shift brings in zeros, so -1 shifted by 1 becomes the largest GIANT.
  if (count - 1 < 63) r.SetA0(static_cast<int64_t>(static_cast<uint64_t>(r.a0()) >> count));
}

void ShiftGiantRightSigned(Registers& r) {
  const uint32_t count = r.ecx.bits;
  // The signed shift copies the sign bit: -8 shifted by 1 gives -4.
  if (count - 1 < 63) r.SetA0(r.a0() >> count);
}

void HighestOne(Registers& r) { r.eax.bits = HighestSetBit(r.eax.bits); }
// The complement is taken in 32 bits before widening; otherwise the upper half would be all ones.
// 0xFFFFFFF0 gives 3, and a value with no zero bit gives -1.
void HighestZero(Registers& r) { r.eax.bits = HighestSetBit(~r.eax.bits); }
void HighestOneGiant(Registers& r) { r.eax.bits = HighestSetBit(static_cast<uint64_t>(r.a0())); }
void HighestZeroGiant(Registers& r) { r.eax.bits = HighestSetBit(~static_cast<uint64_t>(r.a0())); }

int32_t ExtractSigned(uint32_t value, uint32_t width, uint32_t offset) {
  const uint32_t w = width & 31, o = offset & 31;
  // The left shift brings the field's top bit to bit 31, and the signed right shift then extends
  // it. For 0xF0 with width 4 and offset 4 the shifts are 24 and 28, and the result is -1.
  return static_cast<int32_t>(value << ((32 - w - o) & 31)) >> ((32 - w) & 31);
}

uint32_t ExtractUnsigned(uint32_t value, uint32_t width, uint32_t offset) {
  return value >> (offset & 31) & Mask(width & 31);
}

namespace {

uint32_t FieldMask(uint32_t width, uint32_t offset) {
  // Width 0 wraps to top 31 and so covers 32 bits. For width 4 and offset 4, top is 3, the signed
  // shift makes 0xF0000000, and a shift by 24 brings it down to 0xF0.
  const uint32_t top = (width - 1) & 31;
  const auto ones = static_cast<uint32_t>(static_cast<int32_t>(0x80000000) >> top);
  return ones >> ((31 - top - (offset & 31)) & 31);
}

}  // namespace

uint32_t SetField(uint32_t value, uint32_t width, uint32_t offset) { return value | FieldMask(width & 31, offset); }
uint32_t ClearField(uint32_t value, uint32_t width, uint32_t offset) { return value & ~FieldMask(width & 31, offset); }
uint32_t MakeField(uint32_t value, uint32_t width, uint32_t offset) {
  // Bits of the value beyond the width are dropped before the shift: 0x1F with width 4 and offset
  // 4 gives 0xF0.
  return (value & Mask(width & 31)) << (offset & 31);
}

// The packed field holds the offset in bits 0 to 4 and the width in bits 5 to 9, so width 4 at
// offset 4 is 132. No masking is needed here, since the called functions keep only the low five
// bits of each.
int32_t ExtractSignedOf(uint32_t value, uint32_t field) { return ExtractSigned(value, field >> 5, field); }
uint32_t ExtractUnsignedOf(uint32_t value, uint32_t field) { return ExtractUnsigned(value, field >> 5, field); }
uint32_t SetFieldOf(uint32_t value, uint32_t field) { return SetField(value, field >> 5, field); }
uint32_t ClearFieldOf(uint32_t value, uint32_t field) { return ClearField(value, field >> 5, field); }
uint32_t MakeFieldOf(uint32_t value, uint32_t field) { return MakeField(value, field >> 5, field); }

// The real part is stored before the imaginary part is computed, as callers may rely on for overlapping blocks.
template <typename Real>
void AddComplex(Registers& r) {
  const Real* a = Operand<Real>(r.esi);
  const Real* b = Operand<Real>(r.edi);
  Real* result = Operand<Real>(r.eax);
  // The sum is formed as long double and rounded to Real only by the store.
  result[0] = static_cast<long double>(a[0]) + b[0];
  result[1] = static_cast<long double>(a[1]) + b[1];
}

template <typename Real>
void SubtractComplex(Registers& r) {
  const Real* a = Operand<Real>(r.esi);
  const Real* b = Operand<Real>(r.edi);
  Real* result = Operand<Real>(r.eax);
  result[0] = static_cast<long double>(a[0]) - b[0];
  result[1] = static_cast<long double>(a[1]) - b[1];
}

template <typename Real>
void MultiplyComplex(Registers& r) {
  const Real* x = Operand<Real>(r.esi);
  const Real* y = Operand<Real>(r.edi);
  Real* result = Operand<Real>(r.eax);
  result[0] = static_cast<long double>(x[0]) * y[0] - static_cast<long double>(x[1]) * y[1];
  // This reads x and y again after the first store, so a result block that overlaps an operand
  // affects the imaginary part. (1+2i)(3+4i) in separate blocks gives -5 and 10.
  result[1] = static_cast<long double>(x[0]) * y[1] + static_cast<long double>(x[1]) * y[0];
}

// No scaling against overflow; a zero divisor gives NaN parts, the invalid operation being masked.
template <typename Real>
void DivideComplex(Registers& r) {
  const Real* x = Operand<Real>(r.esi);
  const Real* y = Operand<Real>(r.edi);
  Real* result = Operand<Real>(r.eax);
  const long double a = x[0], b = x[1], c = y[0], d = y[1];
  const long double q = c * c + d * d;
  result[0] = (a * c + b * d) / q;
  // The parts are read again after the real part is stored, while q keeps the old divisor; reusing
  // a to d would change results for overlapping blocks. (1+2i)/(3+4i) in separate blocks has q =
  // 25 and gives 0.44 and 0.08.
  const long double a2 = x[0], b2 = x[1], c2 = y[0], d2 = y[1];
  result[1] = (b2 * c2 - a2 * d2) / q;
}

template <typename Real>
Order CompareComplex(Registers& r) {
  const Real* a = Operand<Real>(r.eax);
  const Real* b = Operand<Real>(r.ebx);
  // Less means no more than not equal, and a NaN in either operand gives it too.
  return a[0] == b[0] && a[1] == b[1] ? Order::Equal : Order::Less;
}

// The entry points are the instances that the export table names.
template long double Floor<float>(float);
template long double Floor<double>(double);
template long double Floor<long double>(long double);
template long double Truncate<float>(float);
template long double Truncate<double>(double);
template long double Truncate<long double>(long double);
template long double Ceiling<float>(float);
template long double Ceiling<double>(double);
template long double Ceiling<long double>(long double);
template long double RoundEven<float>(float);
template long double RoundEven<double>(double);
template long double RoundEven<long double>(long double);
template long double RoundHalfUp<float>(float);
template long double RoundHalfUp<double>(double);
template long double RoundHalfUp<long double>(long double);
// Integers use Max and Min, which return their own type; the real types have MaxReal and MinReal,
// which return long double.
template int32_t Max<int32_t>(int32_t, int32_t);
template uint32_t Max<uint32_t>(uint32_t, uint32_t);
template int64_t Max<int64_t>(int64_t, int64_t);
template int32_t Min<int32_t>(int32_t, int32_t);
template uint32_t Min<uint32_t>(uint32_t, uint32_t);
template int64_t Min<int64_t>(int64_t, int64_t);
template long double MaxReal<float>(float, float);
template long double MaxReal<double>(double, double);
template long double MaxReal<long double>(long double, long double);
template long double MinReal<float>(float, float);
template long double MinReal<double>(double, double);
template long double MinReal<long double>(long double, long double);
// The second argument selects the reversed operand order, so each type needs both instances.
template void IntegerPower<int32_t, false>(Registers&);
template void IntegerPower<int32_t, true>(Registers&);
template void IntegerPower<uint32_t, false>(Registers&);
template void IntegerPower<uint32_t, true>(Registers&);
template void IntegerPower<int64_t, false>(Registers&);
template void IntegerPower<int64_t, true>(Registers&);
template void AddComplex<float>(Registers&);
template void AddComplex<double>(Registers&);
template void SubtractComplex<float>(Registers&);
template void SubtractComplex<double>(Registers&);
template void MultiplyComplex<float>(Registers&);
template void MultiplyComplex<double>(Registers&);
template void DivideComplex<float>(Registers&);
template void DivideComplex<double>(Registers&);
template Order CompareComplex<float>(Registers&);
template Order CompareComplex<double>(Registers&);

}  // namespace kvr::intrinsics
