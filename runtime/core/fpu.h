// The x87 unit: its control word, its own rounding to integers, and a way to borrow it whole.

#pragma once

#include <cstdint>

namespace kvr::fpu {

enum class Rounding : uint16_t { Nearest = 0x0000, Down = 0x0400, Up = 0x0800, TowardZero = 0x0C00 };

constexpr uint16_t kRoundingField = 0x0C00;
constexpr uint16_t kPrecisionField = 0x0300;
constexpr uint16_t kTrapMasks = 0x001C;                      // division by zero, overflow and underflow
constexpr uint16_t kResetWord = 0x037F;                      // 64-bit precision, to nearest, nothing traps
constexpr uint16_t kProgramWord = kResetWord & ~kTrapMasks;  // what a Kova program runs with

inline uint16_t ControlWord() {
  uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

inline void SetControlWord(uint16_t word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

constexpr uint16_t WithRounding(uint16_t word, Rounding rounding) {
  return (word & ~kRoundingField) | static_cast<uint16_t>(rounding);
}

// A cast would truncate. These follow the control word, and give the most negative value for what does not fit.
inline int32_t RoundToInt32(long double value) {
  int32_t result;
  asm volatile("fistpl %0" : "=m"(result) : "t"(value) : "st");
  return result;
}

inline int64_t RoundToInt64(long double value) {
  int64_t result;
  asm volatile("fistpll %0" : "=m"(result) : "t"(value) : "st");
  return result;
}

// Drops the excess precision that the compiler may otherwise keep.
inline double RoundToDouble(long double value) {
  volatile double stored = static_cast<double>(value);
  return stored;
}

// The condition bits of FXAM.
enum class Class : int32_t {
  Unsupported = 0x0000,
  Nan = 0x0100,
  Normal = 0x0400,
  Infinite = 0x0500,
  Zero = 0x4000,
  Subnormal = 0x4400,
};

inline uint16_t Examine(long double value) {
  uint16_t status;
  asm("fxam\n fnstsw %0" : "=a"(status) : "t"(value));
  return status;
}

inline Class Classify(long double value) { return static_cast<Class>(Examine(value) & 0x4500); }
inline bool SignBit(long double value) { return Examine(value) & 0x0200; }

// A call that the optimiser cannot look into, so that no arithmetic moves across it.
template <typename Work>
[[gnu::noipa]] void CallOpaquely(Work& work) {
  work();
}

// Runs `work` on an empty unit with the given control word, then puts everything back, the caller's registers and
// control word included.
template <typename Work>
void BorrowWith(uint16_t controlWord, Work work) {
  uint8_t saved[108];
  asm volatile("fnsave %0" : "=m"(saved) : : "memory");
  SetControlWord(controlWord);
  CallOpaquely(work);
  asm volatile("frstor %0" : : "m"(saved) : "memory");
}

inline uint16_t StatusWord() {
  uint16_t status;
  asm volatile("fnstsw %0" : "=m"(status) : : "memory");
  return status;
}

// Runs `work` on an empty unit with 64-bit precision and no traps, then puts everything back. Generated code keeps
// operands on the x87 stack across calls, while the C++ compiler counts on all eight registers.
template <typename Work>
void Borrow(Rounding rounding, Work work) {
  BorrowWith(WithRounding(kResetWord, rounding), work);
}

}  // namespace kvr::fpu
