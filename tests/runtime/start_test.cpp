// Programs that end through the run-time: their exit codes, and the bytes that PRINT writes.

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/harness/scratch.h"
#include "tests/runtime/child_program.h"

namespace {

using test::ChildPath;

// Each test runs the child program in a scratch folder, with a word that picks what it does, and
// checks its exit code or output; the quotes keep a path with spaces whole.
std::string Child() { return '"' + ChildPath() + '"'; }

TEST(Start, ExitCodeIsTheStartRoutinesResult) {
  test::Scratch scratch;
  EXPECT_EQ(scratch.Run(Child() + " exit").exitCode, 7u);
}

TEST(Start, AnAbandonedProgramEndsWithZero) {
  test::Scratch scratch;
  EXPECT_EQ(scratch.Run(Child() + " abandon").exitCode, 0u);
}

// In the first line expected, "ab" fills columns 0 and 1, so "c" starts at column 4, and "d" at 6.
TEST(Start, PrintWritesLineFeedsAloneAndCommaZonesOfTwo) {
  test::Scratch scratch;
  const test::Outcome outcome = scratch.Run(Child() + " print");
  EXPECT_EQ(outcome.exitCode, 0u);
  EXPECT_EQ(outcome.output, "ab  c d\n\n  \n     x\n  y\n");
  EXPECT_EQ(scratch.Read("out.txt"), "to the file\nno\n");
}

}  // namespace

namespace {

// The input lines end in CR LF, LF and nothing; the closing [] is a read past the end. The copy
// lets cmd, which does the redirection, name the program without quotes.
TEST(Start, InlineReadsOneLineAtATimeUntilTheEndOfInput) {
  test::Scratch scratch;
  scratch.Write("input.txt", "first\r\nsecond\nthird");
  ASSERT_TRUE(CopyFileA(ChildPath().c_str(), scratch.Path("child.exe").c_str(), FALSE));
  const test::Outcome outcome = scratch.Run("cmd /c child.exe inline < input.txt");
  EXPECT_EQ(outcome.output, "? [first]\n[second]\n? [third]\n[]\n");
}

}  // namespace
