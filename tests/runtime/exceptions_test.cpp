// Exceptions through the real DLL: KstTry's responses, the clean-up routines that an unwind runs, Kyt, and the
// conversions between exception numbers, names and system codes.

#include <gtest/gtest.h>

#include "runtime/imports.h"
#include "tests/runtime/fixtures.h"

namespace {

enum Action {
  kDivideByZero,
  kRaiseWarning,
  kAccessViolation,
  kNothing,
  kAccessViolationUnderInnerResume,  // an inner KstTry that answers -1 for an access violation
  kInnerAbandonThenReturn,           // an inner KstTry that is abandoned, then a normal return
  kHugeArray,                        // a DIM whose byte size does not fit 32 bits
  kCauseOverflow,                    // KstCauseException of $$ExceptionIntOverflow
  kBeyondTheReservation,             // a block that the heap's reserved range cannot hold beside what it has
};

constexpr int kPassOn = 1;
constexpr int kAbandon = 0;
constexpr int kResume = -1;
constexpr int kResumeElsewhere = -2;

int tryInfo[21];
int innerInfo[21];
int innerResult;
volatile int zero = 0;

}  // namespace

extern "C" {
int fixtureCaught;
int fixtureCleanups;
int fixtureReachedEnd;

void __cdecl FixtureAction(int action) {
  switch (action) {
    case kDivideByZero: {
      int quotient = 7;
      asm volatile("cltd\n idivl %1" : "+a"(quotient) : "m"(zero) : "edx");
      break;
    }
    case kRaiseWarning:
      kvr::dll::KstRaiseException(40, 0x80000000u, kvr::Array<int32_t>());
      break;
    case kAccessViolation:
      *static_cast<volatile int*>(nullptr) = 1;
      break;
    case kAccessViolationUnderInnerResume:
      innerResult = RunTryFixture(kAccessViolation, kResume, innerInfo);
      break;
    case kInnerAbandonThenReturn:
      innerResult = RunTryFixture(kDivideByZero, kAbandon, innerInfo);
      break;
    case kHugeArray: {
      using Dim = void* (*)(void*, int32_t, uint32_t, uint32_t, ...);
      const auto dim = reinterpret_cast<Dim>(EntryPoint("%_DimArray"));
      dim(nullptr, 1, 0xC00E0008u, 0, 0x20000000);
      break;
    }
    case kCauseOverflow:
      kvr::dll::KstCauseException(19);
      break;
    case kBeyondTheReservation: {
      RegisterSet r = MarkedRegisters();
      r.esi = 508u << 20;
      KovaCallWithRegisters(EntryPoint("%____malloc"), &r);
      break;
    }
    default:
      break;
  }
}
}

namespace kvr {
namespace {

void Reset() {
  fixtureCaught = -1;
  fixtureCleanups = 0;
  fixtureReachedEnd = 0;
  innerResult = 99;
}

TEST(KstTry, AbandonRunsTheCleanUpOfEveryFrameBetween) {
  Reset();
  EXPECT_EQ(RunTryFixture(kDivideByZero, kAbandon, tryInfo), -1);
  EXPECT_EQ(fixtureCaught, 18);  // $$ExceptionIntDivideByZero
  EXPECT_EQ(tryInfo[1], static_cast<int>(0xC0000000));
  EXPECT_EQ(fixtureCleanups, 1);
  EXPECT_EQ(fixtureReachedEnd, 0);
  int32_t current = 0;
  dll::KstGetException(current);
  EXPECT_EQ(current, 18);
}

TEST(KstTry, ResumesAfterAWarningWithItsParameters) {
  Reset();
  EXPECT_EQ(RunTryFixture(kRaiseWarning, kResume, tryInfo), 0);
  EXPECT_EQ(fixtureCaught, 17);  // 40 has no name yet, so it is $$ExceptionUnknown
  EXPECT_EQ(static_cast<uint32_t>(tryInfo[1]), 0x80000000u);
  EXPECT_EQ(fixtureReachedEnd, 1);
  EXPECT_EQ(fixtureCleanups, 1);  // once, by the function's own return
}

TEST(KstTry, ResumesAtTheAddressTheCatchGives) {
  Reset();
  EXPECT_EQ(RunTryFixture(kDivideByZero, kResumeElsewhere, tryInfo), 0);
  EXPECT_EQ(fixtureReachedEnd, 2);
  EXPECT_EQ(fixtureCleanups, 1);
}

TEST(KstTry, ResumeOfAnErrorPassesItOnToTheOuterTry) {
  Reset();
  EXPECT_EQ(RunTryFixture(kAccessViolationUnderInnerResume, kAbandon, tryInfo), -1);
  EXPECT_EQ(fixtureCaught, 1);  // $$ExceptionSegmentViolation, seen last by the outer catch
  EXPECT_EQ(innerInfo[0], 1);
  EXPECT_EQ(innerResult, 99);
  EXPECT_EQ(fixtureCleanups, 2);
}

TEST(KstTry, EachCallHasItsOwnResult) {
  Reset();
  EXPECT_EQ(RunTryFixture(kInnerAbandonThenReturn, kPassOn, tryInfo), 0);
  EXPECT_EQ(innerResult, -1);
  EXPECT_EQ(fixtureReachedEnd, 1);
  EXPECT_EQ(fixtureCleanups, 2);
}

TEST(KstTry, CatchesWhatTheRunTimeRaises) {
  const struct { int action, number; } cases[] = {{kHugeArray, 26}, {kCauseOverflow, 19}};
  for (const auto& c : cases) {
    Reset();
    EXPECT_EQ(RunTryFixture(c.action, kAbandon, tryInfo), -1) << c.action;
    EXPECT_EQ(fixtureCaught, c.number) << c.action;
    EXPECT_EQ(fixtureCleanups, 1) << c.action;
  }
}

TEST(KstTry, NormalReturnGivesZeroAndLeavesTheChainAsItWas) {
  Reset();
  void* before;
  asm volatile("mov %%fs:0, %0" : "=r"(before));
  EXPECT_EQ(RunTryFixture(kNothing, kPassOn, tryInfo), 0);
  void* after;
  asm volatile("mov %%fs:0, %0" : "=r"(after));
  EXPECT_EQ(before, after);
  EXPECT_EQ(fixtureCaught, -1);
  EXPECT_EQ(fixtureCleanups, 1);
}

int32_t ReturnsSeven() { return 7; }

int32_t RaisesOverflow() {
  FixtureAction(kAccessViolationUnderInnerResume);
  return 5;
}

int32_t Abandon() { return 0; }

// Kyt's convention: the start routine takes nothing and answers in eax.
int32_t CallKyt(int32_t (*start)()) {
  const Import<int32_t(uint32_t)> kyt(reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kvr.dll"), "Kyt")));
  return kyt(reinterpret_cast<uint32_t>(start));
}

TEST(Kyt, GivesTheStartRoutinesResultOrZeroWhenAbandoned) {
  EXPECT_EQ(CallKyt(ReturnsSeven), 7);
  EXPECT_EQ(CallKyt(nullptr), 0);
  Reset();
  dll::KstSetExceptionFunction(reinterpret_cast<uint32_t>(Abandon));
  EXPECT_EQ(CallKyt(RaisesOverflow), 0);
  dll::KstSetExceptionFunction(0);
  EXPECT_EQ(fixtureCleanups, 1);
  uint32_t function = 1;
  dll::KstGetExceptionFunction(function);
  EXPECT_EQ(function, 0u);
}

TEST(Kyt, SetsTheControlWord) {
  uint16_t word = 0;
  CallKyt([]() -> int32_t {
    uint16_t inside;
    asm volatile("fnstcw %0" : "=m"(inside));
    return inside;
  });
  asm volatile("fnstcw %0" : "=m"(word));
  EXPECT_EQ(word, 0x0363);
  asm volatile("fninit");
}

TEST(ExceptionNames, ConvertBothWays) {
  int32_t number = -5;
  EXPECT_EQ(dll::KstExceptionNameToNumber("  $$ExceptionIntOverflow ", number), 0);
  EXPECT_EQ(number, 19);
  EXPECT_EQ(dll::KstExceptionNameToNumber("   ", number), -1);
  String name;
  EXPECT_EQ(dll::KstExceptionNumberToName(26, name), 0);
  EXPECT_EQ(name.view(), "$$ExceptionMemoryAllocation");
  EXPECT_EQ(dll::KstExceptionNumberToName(31, name), -1);

  const struct {
    int32_t number;
    uint32_t code;
    int32_t result;
  } codes[] = {{16, 0, -1}, {15, 0xE000000F, 0}, {26, 0xE000001A, 0}, {18, 0xC0000094, 0}, {-1, 0, -1}};
  for (const auto& c : codes) {
    uint32_t code = 1;
    EXPECT_EQ(dll::KstExceptionToSystemException(c.number, code), c.result) << c.number;
    EXPECT_EQ(code, c.code) << c.number;
  }
  EXPECT_EQ(dll::KstSystemExceptionToException(0xE000001D, number), 0);
  EXPECT_EQ(number, 29);
  EXPECT_EQ(dll::KstSystemExceptionToException(0x12345678, number), -1);
  EXPECT_EQ(number, 17);
  EXPECT_EQ(dll::KstSystemExceptionNumberToName(0xC0000094, name), 0);
  EXPECT_EQ(name.view(), "Integer Divide by Zero");
  EXPECT_EQ(dll::KstSystemExceptionNumberToName(0x12345678, name), -1);
  EXPECT_EQ(name.view(), "Unknown System Exception");
}

TEST(ExceptionNames, RegisteringGrowsByBlocksOfSixteen) {
  int32_t number = 0;
  dll::KstRegisterException("First", number);
  EXPECT_EQ(number, 31);
  dll::KstRegisterException(" First ", number);
  EXPECT_EQ(number, 31);
  for (int i = 2; i <= 17; ++i) dll::KstRegisterException("Name" + std::to_string(i), number);
  EXPECT_EQ(number, 47);
  uint32_t code = 0;
  EXPECT_EQ(dll::KstExceptionToSystemException(47, code), 0);
  EXPECT_EQ(code, 0xE000002Fu);
  String name;
  EXPECT_EQ(dll::KstSystemExceptionNumberToName(0xE000002F, name), 0);
  EXPECT_EQ(name.view(), "Name17");
  dll::KstRegisterException("", number);
  EXPECT_EQ(number, 0);
}

}  // namespace
}  // namespace kvr
