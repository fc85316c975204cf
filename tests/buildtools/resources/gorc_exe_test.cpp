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

TEST(GoRCExe, AFaultNamesTheScriptAndWritesNothing) {
  test::Scratch scratch;
  scratch.Write("app.rc", "1 RCDATA { 1 }\r\n2 MENU\r\n");
  const test::Outcome outcome = scratch.Run("GoRC /r /fo out.res app.rc");
  EXPECT_EQ(outcome.exitCode, 1u);
  EXPECT_EQ(outcome.output, "app.rc(2): MENU resources are not supported(3)\r\n");
  EXPECT_FALSE(scratch.Has("out.res"));
}

}  // namespace
