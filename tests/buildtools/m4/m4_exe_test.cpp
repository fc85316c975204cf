// The macro processor as the compiler runs it: the origin of every line, CR LF ends, errors that name a place.

#include <windows.h>

#include <gtest/gtest.h>

#include "base/ascii.h"
#include "tests/harness/scratch.h"

namespace {

TEST(M4Exe, MarksWhereEachLineCameFrom) {
  test::Scratch scratch;
  scratch.Write("part.inc", "m4_define(`GREETING', `hello')m4_dnl\nfrom the part\n");
  const std::string main = scratch.Write("main.k", "first\nm4_include(`part.inc')m4_dnl\nsay GREETING\n");
  const test::Outcome outcome = scratch.Run(base::Concat("m4 -s -P \"", main, "\""));
  EXPECT_EQ(outcome.exitCode, 0u) << outcome.output;
  // Line 3 of main.k follows the part, so its origin is given again.
  EXPECT_EQ(outcome.output, base::Concat("#line 1 \"", main, "\"\r\nfirst\r\n#line 2 \"part.inc\"\r\nfrom the part\r\n",
                                         "#line 3 \"", main, "\"\r\nsay hello\r\n"));
}

TEST(M4Exe, AMissingIncludeNamesItsFileAndLine) {
  test::Scratch scratch;
  const std::string main = scratch.Write("main.k", "one\nm4_include(`nowhere.inc')\n");
  const test::Outcome outcome = scratch.Run(base::Concat("m4 -s -P \"", main, "\""));
  EXPECT_EQ(outcome.exitCode, 1u);
  EXPECT_NE(outcome.output.find(base::Concat("m4:", main, ":2: cannot open `nowhere.inc'")), std::string::npos)
      << outcome.output;
}

TEST(M4Exe, LooksForIncludesInEachFolderOfM4Path) {
  test::Scratch scratch;
  scratch.Write("one\\first.inc", "from the first\n");
  scratch.Write("two dir\\second.inc", "from the second\n");
  const std::string main = scratch.Write("main.k", "m4_include(`first.inc')m4_include(`second.inc')");
  // Folders with drive letters, separated as PATH separates them.
  const std::string folders = base::Concat(scratch.Path("one"), ";", scratch.Path("two dir"));
  SetEnvironmentVariableA("M4PATH", folders.c_str());
  const test::Outcome outcome = scratch.Run(base::Concat("m4 -P \"", main, "\""));
  SetEnvironmentVariableA("M4PATH", nullptr);
  EXPECT_EQ(outcome.exitCode, 0u) << outcome.output;
  EXPECT_EQ(outcome.output, "from the first\r\nfrom the second\r\n");
}

}  // namespace
