// kmake.exe as the editor and a program's batch file run it: real commands, the interpreter, exit codes.

#include <gtest/gtest.h>

#include "base/ascii.h"
#include "tests/harness/scratch.h"

namespace {

// Starts the real kmake in a scratch folder and judges it from outside, by its exit code, its
// output and the files left behind. A test writes its makefiles, runs one command line and then
// looks for files that the makefile's commands should or should not have made. Failures, whether
// in the arguments, the makefile or a command, are expected to end with code 2.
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
  // The copy appears only if $(exists made.txt) is expanded after the echo has run, and against
  // the makefile's folder rather than the one kmake was started in.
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
  // The redirection and del both need the interpreter, which the PATH set by the batch file does
  // not lead to.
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

// Wine would start the long command cut short, the doubling variable would take minutes to expand, and the
// nested conditions would exhaust the stack.
TEST(KmakeExe, RefusesWhatCouldNotBeStartedOrExpanded) {
  test::Scratch scratch;
  std::string doubling = "X0 = x\r\n";
  for (int level = 1; level <= 30; ++level)
    doubling += base::Concat("X", std::to_string(level), " = $(X", std::to_string(level - 1), ")$(X",
                             std::to_string(level - 1), ")\r\n");
  scratch.Write("doubling.mak", doubling + "all:\r\n\techo $(X30)> made.txt\r\n");
  std::string nested = "all:\r\n\techo ";
  // The 20000 closing brackets match these openings, so the depth is the only fault.
  for (int level = 0; level < 20000; ++level) nested += "$(if a,";
  scratch.Write("nested.mak", nested + std::string(20000, ')') + "> made.txt\r\n");
  // "cmd /c echo " and "> made.txt" around the a's.
  scratch.Write("long.mak", "all:\r\n\tcmd /c echo " + std::string(70000 - 22, 'a') + "> made.txt\r\n");
  const struct {
    const char *makefile, *place, *message;
  } cases[] = {
      {"doubling.mak", "doubling.mak(33): the variable X", " is expanded more than 100000 times(2)\r\n"},
      {"long.mak", "long.mak(2): ", "the command is 70000 characters long, over the system's limit of 32766(2)\r\n"},
      {"nested.mak", "nested.mak(2): ", "references nest more than 256 deep(2)\r\n"},
  };
  for (const auto& [makefile, place, message] : cases) {
    const test::Outcome outcome = scratch.Run(base::Concat("kmake -f ", makefile));
    EXPECT_EQ(outcome.exitCode, 2u) << makefile;
    // The message is sought from the place onwards, so it must follow it. If the place is not
    // found, the second search starts at npos and fails too.
    const size_t at = outcome.output.find(place);
    EXPECT_NE(at, std::string::npos) << outcome.output.substr(0, 1000);
    EXPECT_NE(outcome.output.find(message, at), std::string::npos) << outcome.output.substr(0, 1000);
    // The fault must come before anything is started, or the redirection would have left this
    // file.
    EXPECT_FALSE(scratch.Has("made.txt")) << makefile;
  }
}

}  // namespace
