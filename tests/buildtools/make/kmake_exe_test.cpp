// kmake.exe as the editor and a program's batch file run it: real commands, the interpreter, exit codes.

#include <gtest/gtest.h>

#include "base/ascii.h"
#include "tests/harness/scratch.h"

namespace {

TEST(KmakeExe, WorksInTheMakefilesFolderWhateverItsName) {
  test::Scratch scratch;
  // CR LF ends, and none after the last line.
  const std::string makefile = scratch.Write("sub dir\\odd name.mak",
                                             "OUT = made.txt\r\n"
                                             "all:\r\n"
                                             "\techo $(OUT)> \"$(OUT)\"\r\n"
                                             "\t$(if $(exists $(OUT)),copy \"$(OUT)\" \"copy of $(OUT)\")\r\n"
                                             "clean: all\r\n"
                                             "\tdel \"$(OUT)\"");
  const test::Outcome outcome = scratch.Run(base::Concat("kmake -f \"", makefile, "\" all clean"));
  EXPECT_EQ(outcome.exitCode, 0u) << outcome.output;
  EXPECT_TRUE(scratch.Has("sub dir\\copy of made.txt")) << outcome.output;
  EXPECT_FALSE(scratch.Has("sub dir\\made.txt"));
  EXPECT_FALSE(scratch.Has("made.txt"));
}

TEST(KmakeExe, AFailedCommandEndsTheRunWithANonZeroCode) {
  test::Scratch scratch;
  scratch.Write("p.mak", "all:\n\tcmd /c exit 3\n\techo never> never.txt\n");
  const test::Outcome outcome = scratch.Run("kmake -f p.mak");
  EXPECT_EQ(outcome.exitCode, 2u);
  EXPECT_NE(outcome.output.find("p.mak(2): the command ended with exit code 3(2)"), std::string::npos)
      << outcome.output;
  EXPECT_FALSE(scratch.Has("never.txt"));
}

TEST(KmakeExe, FindsTheInterpreterWhenPathHoldsOnlyTheInstallsBin) {
  test::Scratch scratch;
  scratch.Write("prog.obj", "");
  scratch.Write("prog.mak", "all:\r\n\techo linked> prog.exe\r\nclean: all\r\n\tdel prog.obj\r\n");
  // The batch file that the compiler writes beside each program.
  scratch.Write("prog.bat", "@ECHO OFF\r\nset BIN=\\bin\r\nset PATH=%KVRDIR%%BIN%\r\nkmake -f prog.mak all clean\r\n");
  const test::Outcome outcome = scratch.Run("cmd /c prog.bat");
  EXPECT_EQ(outcome.exitCode, 0u) << outcome.output;
  EXPECT_TRUE(scratch.Has("prog.exe")) << outcome.output;
  EXPECT_FALSE(scratch.Has("prog.obj"));
}

TEST(KmakeExe, ABadMakefileOrArgumentIsReported) {
  test::Scratch scratch;
  scratch.Write("bad.mak", "APP = x\r\nthis line means nothing\r\n");
  const struct {
    const char *command, *message;
  } cases[] = {
      {"kmake -f bad.mak", "bad.mak(2): a line must assign a variable or begin a rule(1)"},
      {"kmake -f missing.mak", "kmake: cannot read the makefile "},
      {"kmake -q", "kmake: there is no option -q"},
  };
  for (const auto& [command, message] : cases) {
    const test::Outcome outcome = scratch.Run(command);
    EXPECT_EQ(outcome.exitCode, 2u) << command;
    EXPECT_NE(outcome.output.find(message), std::string::npos) << outcome.output;
  }
}

}  // namespace
