// The real kova.exe, as the editor and a person start it.

#include <gtest/gtest.h>

#include "base/ascii.h"
#include "tests/harness/scratch.h"

namespace {

TEST(KovaExe, PrintsItsUsageAndVersions) {
  const test::Scratch folder;
  const test::Outcome usage = folder.Run("kova");
  EXPECT_EQ(usage.exitCode, 0u);
  EXPECT_TRUE(usage.output.starts_with("Kova for Windows\nUsage:  kova [filename] [options]\n")) << usage.output;
  EXPECT_TRUE(usage.output.ends_with("usage message\n\nPress ENTER to exit >")) << usage.output;

  const std::string versions = folder.Run("kova /V -conoff").output;
  EXPECT_TRUE(versions.starts_with("\nVersions:\n  Compiler     0.0018\n  Libraries:\n    Kst        ")) << versions;
}

// A TAB or a quoted blank ends the command line, and a backslash before a quote is an ordinary character.
TEST(KovaExe, SplitsItsCommandLineAsKovaProgramsDo) {
  const test::Scratch folder;
  for (const char* line : {"kova -conoff -bc\t-lib", "kova -conoff -bc \" \" -lib"}) {
    const std::string output = folder.Run(line).output;
    EXPECT_TRUE(base::Contains(output, "> Bounds checking on.")) << line;
    EXPECT_FALSE(base::Contains(output, "library")) << output;
  }
  folder.Write("sub\\good.k", "DECLARE FUNCTION Entry ()\r\nFUNCTION Entry ()\r\nEND FUNCTION\r\n");
  EXPECT_EQ(folder.Run(R"(kova "sub\"good -conoff)").exitCode, 0u);
}

TEST(KovaExe, ReportsEachErrorAndEndsWithTheirNumber) {
  const struct {
    const char *line, *report;
  } faults[] = {{"  x = \"text\"", "(3): Type Mismatch(3)"}, {"\tTHEN", "(4): Syntax Error(2)"},
                {"  Unknown (1)", "(5): Undeclared(3)"},     {"  SLONG late", "(6): Too Late(3)"},
                {"  y = $$Nothing", "(7): Undefined(7)"},    {"  LOOP", "(8): Nesting Error(3)"}};
  std::string source = "DECLARE FUNCTION Entry ()\r\nFUNCTION Entry ()\r\n", expected;
  for (const auto& [line, report] : faults) {
    source += base::Concat(line, "\r\n");
    expected += base::Concat("sub dir\\bad.k", report, '\n');
  }
  const test::Scratch folder;
  folder.Write("sub dir\\bad.k", source + "END FUNCTION\r\nEND FUNCTION\r\n");
  const test::Outcome outcome = folder.Run(R"(kova "sub dir\bad" -conoff)");
  EXPECT_EQ(outcome.output.substr(0, expected.size()), expected);
  EXPECT_GE(outcome.exitCode, std::size(faults));
  EXPECT_TRUE(outcome.output.ends_with("***** ERRORS =  " + std::to_string(outcome.exitCode) + " *****\n"));

  EXPECT_TRUE(folder.Run("kova absent.k -conoff").output.starts_with("File Nonexistent. Exiting.\n"));
}

TEST(KovaExe, FollowsAnErrorThroughAnM4Include) {
  const test::Scratch folder;
  folder.Write("my src\\more.inc", "m4_define(`TWO', `2')m4_dnl\r\n$$Two = TWO\r\n$$Two = 3\r\n");
  folder.Write("my src\\main.k",
               "m4_include(`more.inc')\r\nDECLARE FUNCTION Entry ()\r\nFUNCTION Entry ()\r\n  x = TWO +\r\n"
               "END FUNCTION\r\n");
  const test::Outcome outcome = folder.Run(R"(kova "my src\main.k" -m4 -conoff)");
  EXPECT_EQ(outcome.exitCode, 2u);
  const std::string reports = base::Concat("my src\\more.inc(3): Duplicate Definition(1)\n",
                                           folder.Path("my src\\main.k"), "(4): Syntax Error(9)\n");
  EXPECT_TRUE(base::Contains(outcome.output, reports)) << outcome.output;

  folder.Write("broken.k", "m4_include(`absent.inc')\r\n");
  const test::Outcome broken = folder.Run("kova broken.k -m4 -conoff");
  EXPECT_EQ(broken.exitCode, 1u);
  EXPECT_TRUE(base::Contains(broken.output, "cannot open `absent.inc'")) << broken.output;
}

}  // namespace
