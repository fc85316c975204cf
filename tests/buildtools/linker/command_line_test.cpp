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

// A command file that is already being read is refused, however it is named again; a long chain that ends is read.
TEST(CommandLine, CommandFilesEndEvenWhenTheyNameEachOther) {
  test::Scratch scratch;
  // The scratch folder's name has a blank in it, which a command file must quote.
  const auto at = [&](const std::string& name) { return "@" + scratch.Path(name); };
  const auto named = [&](const std::string& name) { return "@\"" + scratch.Path(name) + "\""; };
  const auto numbered = [](const char* stem, int n) { return stem + std::to_string(n) + ".rsp"; };
  scratch.Write("self.rsp", "a.obj " + named("self.rsp"));
  scratch.Write("one.rsp", "a.obj " + named("two.rsp"));
  scratch.Write("two.rsp", "b.obj\n" + named("./one.rsp"));
  scratch.Write("twice.rsp", named("leaf.rsp") + " " + named("leaf.rsp"));
  scratch.Write("leaf.rsp", "x.obj");
  const int depth = 30;
  for (int level = 0; level < depth; ++level)
    scratch.Write(numbered("deep", level), "d" + std::to_string(level) + ".obj " + named(numbered("deep", level + 1)));
  scratch.Write(numbered("deep", depth), "last.obj");
  // Each of these names the next twice: without a bound their words would double thirty times over.
  for (int level = 0; level < depth; ++level)
    scratch.Write(numbered("double", level),
                  named(numbered("double", level + 1)) + " " + named(numbered("double", level + 1)));
  scratch.Write(numbered("double", depth), "x.obj");
  // The chain of deep files, three further in: past the bound on nesting.
  scratch.Write("outer.rsp", named("deeper.rsp"));
  scratch.Write("deeper.rsp", named("deepest.rsp"));
  scratch.Write("deepest.rsp", named("deep0.rsp"));

  const struct {
    const char *file, *error;  // no error where the line must be read
  } cases[] = {{"self.rsp", "self.rsp names itself"},
               {"one.rsp", "one.rsp names itself"},
               {"twice.rsp", nullptr},
               {"deep0.rsp", nullptr},
               {"outer.rsp", "nest more than 32 deep at"},
               {"double0.rsp", "command files are read"},
               {"absent.rsp", "cannot open command file"}};
  for (const auto& [file, error] : cases) {
    for (const linker::ParsedCommandLine& parsed :
         {linker::ParseLinkCommandLine({at(file)}, false), linker::ParseGoCommandLine({at(file)})}) {
      if (error)
        EXPECT_NE(parsed.error.find(error), std::string::npos) << file << ": " << parsed.error;
      else
        EXPECT_EQ(parsed.error, "") << file;
    }
  }
  EXPECT_EQ(linker::ParseGoCommandLine({at("twice.rsp")}).options.inputs, (std::vector<std::string>{"x.obj", "x.obj"}));
  const std::vector<std::string> inputs = linker::ParseLinkCommandLine({at("deep0.rsp")}, false).options.inputs;
  ASSERT_EQ(inputs.size(), depth + 1u);
  EXPECT_EQ(inputs.front(), "d0.obj");
  EXPECT_EQ(inputs.back(), "last.obj");
}

}  // namespace
