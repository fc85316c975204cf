// What the other Windows tests take for granted of scripts/win.

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/harness/scratch.h"

namespace {

DWORD caughtCode;

// Notes the exception's code and resumes at the address that the faulting code left in esi.
LONG WINAPI NoteAndSkip(EXCEPTION_POINTERS* exception) {
  caughtCode = exception->ExceptionRecord->ExceptionCode;
  exception->ContextRecord->Eip = exception->ContextRecord->Esi;
  return EXCEPTION_CONTINUE_EXECUTION;
}

DWORD CodeRaisedBy(void (*fault)()) {
  caughtCode = 0;
  void* handler = AddVectoredExceptionHandler(1, NoteAndSkip);
  fault();
  RemoveVectoredExceptionHandler(handler);
  return caughtCode;
}

TEST(Runner, FaultsArriveWithTheirWindowsCodes) {
  const auto writeToNull = [] { asm volatile("mov $1f, %%esi; movl $0, 0; 1:" ::: "esi", "memory"); };
  const auto overflow = [] {
    asm volatile("mov $1f, %%esi; mov $0x7FFFFFFF, %%eax; inc %%eax; into; 1:" ::: "eax", "esi", "cc", "memory");
  };
  EXPECT_EQ(CodeRaisedBy(writeToNull), 0xC0000005);
  EXPECT_EQ(CodeRaisedBy(overflow), 0xC0000095);
}

TEST(Runner, AChildsOutputAndWholeExitCodeComeBack) {
  const test::Outcome child = test::Scratch().Run("cmd /c echo hello& exit 1104");
  EXPECT_EQ(child.exitCode, 1104u);
  EXPECT_EQ(child.output, "hello\r\n");
}

}  // namespace
