// GoAsm.exe as the build runs it: the object goes beside the source, whatever the current folder, and a
// failure leaves no object at all.

#include <gtest/gtest.h>

#include <vector>

#include "tests/harness/scratch.h"

namespace {

TEST(GoAsmExe, WritesTheObjectBesideTheSource) {
  test::Scratch scratch;
  scratch.Write("src dir\\x.asm", ".code\r\nx.main:\r\n\tcall _ExitProcess@4\r\n\tret\r\n");
  const test::Outcome outcome = scratch.Run("GoAsm.exe /ni \"src dir\\x.asm\"");
  EXPECT_EQ(outcome.exitCode, 0u) << outcome.output;
  EXPECT_EQ(outcome.output, "");
  EXPECT_TRUE(scratch.Has("src dir\\x.obj"));
  EXPECT_FALSE(scratch.Has("x.obj"));
  // An i386 COFF object: machine 0x14C.
  EXPECT_EQ(scratch.Read("src dir\\x.obj").substr(0, 2), std::string("\x4C\x01", 2));
}

TEST(GoAsmExe, FailureGivesMessagesAndRemovesTheObject) {
  const struct {
    const char* listing;
    std::vector<const char*> messages;
  } cases[] = {
      {"\tnop\r\n\tmovx eax,1\r\n\tpush eax ebx\r\n", {"Line 2 unknown instruction \"movx\" (bad.asm)", "Line 3 "}},
      // Read as one comment line, this listing would give an empty object.
      {";\r.code\r\tcall _ExitProcess@4\r", {"Line 1 carriage return without a line feed"}},
  };
  for (const auto& [listing, messages] : cases) {
    test::Scratch scratch;
    scratch.Write("bad.asm", listing);
    scratch.Write("bad.obj", "left from an earlier run");
    const test::Outcome outcome = scratch.Run("GoAsm /ni bad.asm");
    EXPECT_EQ(outcome.exitCode, 1u) << listing;
    for (const char* message : messages) EXPECT_NE(outcome.output.find(message), std::string::npos) << outcome.output;
    EXPECT_FALSE(scratch.Has("bad.obj")) << listing;
  }
}

TEST(GoAsmExe, RefusesMissingFilesAndBadCommandLines) {
  test::Scratch scratch;
  const struct {
    const char* command;
    uint32_t exitCode;
    const char* output;
  } cases[] = {{"GoAsm /ni missing.asm", 1, "Cannot read the file (missing.asm)"},
               {"GoAsm", 2, "Usage: GoAsm"},
               {"GoAsm a.asm b.asm", 2, "Usage: GoAsm"}};
  for (const auto& [command, exitCode, output] : cases) {
    const test::Outcome outcome = scratch.Run(command);
    EXPECT_EQ(outcome.exitCode, exitCode) << command;
    EXPECT_NE(outcome.output.find(output), std::string::npos) << command << ": " << outcome.output;
  }
}

}  // namespace
