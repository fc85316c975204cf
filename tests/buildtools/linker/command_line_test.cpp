// The two command lines: switches in any case and either mark, paths that begin with a slash, values.

#include <gtest/gtest.h>

#include "base/file.h"
#include "buildtools/linker/linker.h"
#include "tests/harness/scratch.h"

namespace {

TEST(CommandLine, LinkTakesTheTemplatesSwitches) {
  linker::ParsedCommandLine parsed = linker::ParseLinkCommandLine(
      {"/SUBSYSTEM:Console", "/entry:_WinMain@16", "/Out:my prog.exe", "/LIBPATH:C:\\kova\\lib", "/DEBUG:FULL",
       "/DEBUGTYPE:COFF", "my prog.obj", "/tmp/elsewhere/x.o", "-def:x.def", "kernel32.lib"},
      false);
  EXPECT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.messages.empty());
  const linker::Options& options = parsed.options;
  EXPECT_FALSE(options.library);
  EXPECT_EQ(options.subsystem, linker::Subsystem::Console);
  EXPECT_EQ(options.entry, "_WinMain@16");
  EXPECT_EQ(options.output, "my prog.exe");
  EXPECT_EQ(options.definitionFile, "x.def");
  EXPECT_EQ(options.searchFolders, std::vector<std::string>{"C:\\kova\\lib"});
  EXPECT_EQ(options.inputs, (std::vector<std::string>{"my prog.obj", "/tmp/elsewhere/x.o", "kernel32.lib"}));

  EXPECT_TRUE(linker::ParseLinkCommandLine({"-lib", "/OUT:x.lib", "s\\*.obj"}, false).options.library);
  EXPECT_TRUE(linker::ParseLinkCommandLine({"/DEF:x.def"}, true).options.library);
  EXPECT_NE(linker::ParseLinkCommandLine({"/subsystem:posix"}, false).error, "");
  EXPECT_EQ(linker::ParseLinkCommandLine({"/frobnicate"}, false).messages.size(), 1u);
}

TEST(CommandLine, GoTakesTwoWordSwitchesAndCommandFiles) {
  test::Scratch scratch;
  std::string commands = scratch.Write("x.def", "/EXPORT %_StartLibrary_x\n/EXPORT Add");
  linker::ParsedCommandLine parsed = linker::ParseGoCommandLine(
      {"/dll", "/entry", "DllMain", "/fo", "x.dll", "/debug", "coff", "x.obj", "@" + commands, "gokvr.dll"});
  EXPECT_EQ(parsed.error, "");
  const linker::Options& options = parsed.options;
  EXPECT_TRUE(options.go);
  EXPECT_TRUE(options.dll);
  EXPECT_EQ(options.entry, "DllMain");
  EXPECT_EQ(options.output, "x.dll");
  EXPECT_EQ(options.exports, (std::vector<std::string>{"%_StartLibrary_x", "Add"}));
  EXPECT_EQ(options.inputs, (std::vector<std::string>{"x.obj", "gokvr.dll"}));
  EXPECT_EQ(linker::ParseGoCommandLine({"/console"}).options.subsystem, linker::Subsystem::Console);
  EXPECT_NE(linker::ParseGoCommandLine({"/fo"}).error, "");
}

// Both lines take a base of 64 KB steps, in decimal or hexadecimal, and stop at the first bad one.
TEST(CommandLine, BothTakeOnlyABaseOfWholeSixtyFourKilobytes) {
  const struct {
    const char* base;
    uint32_t expected;  // zero where the line must fail
  } cases[] = {{"0x10000000", 0x10000000}, {"65536", 0x10000}, {"0x10008000", 0}, {"lots", 0}, {"0x", 0}};
  for (const auto& [base, expected] : cases) {
    for (const linker::ParsedCommandLine& parsed :
         {linker::ParseLinkCommandLine({std::string("/base:") + base, "x.obj"}, false),
          linker::ParseGoCommandLine({"/base", base, "x.obj"})}) {
      EXPECT_EQ(parsed.error.empty(), expected != 0) << base << ": " << parsed.error;
      EXPECT_EQ(parsed.options.imageBase, expected) << base;
    }
  }
}

}  // namespace
