// GoRC.exe as a template runs it: the .res beside the script, and a fault the editor's console can jump to.

#include <gtest/gtest.h>

#include "base/ascii.h"
#include "tests/harness/scratch.h"

namespace {

TEST(GoRCExe, WritesTheResBesideTheScript) {
  test::Scratch scratch;
  scratch.Write("my app\\data.bin", "abc");
  const std::string script = scratch.Write("my app\\my app.rc", "1 RCDATA \"data.bin\"\r\n");
  const test::Outcome outcome = scratch.Run(base::Concat("GoRC /r \"", script, "\""));
  EXPECT_EQ(outcome.exitCode, 0u) << outcome.output;
  EXPECT_EQ(outcome.output, "");
  // The empty entry, then the header and data of the one resource.
  EXPECT_EQ(scratch.Read("my app\\my app.res").size(), 32u + 32 + 4);
}

// Blocks nested fifty thousand deep would exhaust the stack of a parser that did not stop them.
TEST(GoRCExe, AFaultNamesTheScriptAndWritesNothing) {
  std::string nested = "1 VERSIONINFO\r\nBEGIN\r\n";
  for (int level = 0; level < 50000; ++level) nested += "BLOCK \"a\"\r\nBEGIN\r\n";
  const struct {
    std::string script;
    const char* output;
  } cases[] = {
      {"1 RCDATA { 1 }\r\n2 MENU\r\n", "app.rc(2): MENU resources are not supported(3)\r\n"},
      {nested, "app.rc(35): blocks nest more than 16 deep here(1)\r\n"},
  };
  for (const auto& [script, output] : cases) {
    test::Scratch scratch;
    scratch.Write("app.rc", script);
    const test::Outcome outcome = scratch.Run("GoRC /r /fo out.res app.rc");
    EXPECT_EQ(outcome.exitCode, 1u);
    EXPECT_EQ(outcome.output, output);
    EXPECT_FALSE(scratch.Has("out.res"));
  }
}

}  // namespace
