// Library mode: archives from a wildcard, and import libraries from module definitions.

#include <gtest/gtest.h>

#include "buildtools/linker/module_definition.h"
#include "tests/buildtools/linker/linking.h"

namespace {

using test::Messages;
using test::Quoted;

// The objects are made in the order b, a and the pattern is in capitals, yet the archive must list
// a.obj before b.obj: matching ignores case and the members come out sorted by name. The exact
// comparison of ar's listing also shows that notes.txt stayed out.
TEST(Library, ArchivesTheObjectsThatAWildcardNames) {
  if (!test::HaveTool("as")) GTEST_SKIP() << "no GNU assembler";
  test::Scratch scratch;
  test::Assemble(scratch, "b.obj", ".text\n.globl _two\n_two: call _one\n");
  test::Assemble(scratch, "a.obj", ".text\n.globl _one\n_one: call _two\n");
  scratch.Write("notes.txt", "not an object");
  linker::Outcome outcome =
      linker::Run({.library = true, .output = scratch.Path("x.lib"), .inputs = {scratch.Path("*.OBJ")}});
  ASSERT_EQ(outcome.exitCode, 0) << Messages(outcome);
  EXPECT_EQ(test::RunTool("ar", "t " + Quoted(scratch.Path("x.lib"))).output, "a.obj\nb.obj\n");
  test::ToolRun index = test::RunTool("nm", "-s " + Quoted(scratch.Path("x.lib")));
  EXPECT_NE(index.output.find("_one in a.obj\n_two in b.obj"), std::string::npos) << index.output;

  // A pattern that matches no file counts as an input that cannot be opened, and no empty archive
  // is left behind.
  outcome = linker::Run({.library = true, .output = scratch.Path("y.lib"), .inputs = {scratch.Path("none*.obj")}});
  EXPECT_EQ(outcome.exitCode, linker::CannotOpenExitCode);
  EXPECT_FALSE(scratch.Has("y.lib"));
}

// Stars match any run, question marks one character, letters in either case. A pattern of many stars that fails
// near the end would try every way to share the name among them if the matcher backtracked through all of them.
TEST(Library, WildcardsMatchAsTheSystemsFileNamesDo) {
  // Fifteen "*a" pairs against thirty letters can be matched in 155,117,520 ways (30 choose 15).
  // With "b" appended none succeeds, so a matcher that tried them all would seem to hang; the same
  // stars without the "b" must still match.
  const std::string many = std::string(30, 'a');
  std::string stars;
  for (int i = 0; i < 15; ++i) stars += "*a";
  const struct {
    std::string pattern, name;
    bool matches;
  } cases[] = {{"*.obj", "A.OBJ", true},
               {"*.obj", "a.obj.bak", false},
               {"a?c*", "abc", true},
               {"a?c", "ac", false},
               {"*", "", true},
               {"", "x", false},
               {"**b*", "ab", true},
               {"*a*b", "aXbYa", false},
               {"*ab*cd", "abXabYcd", true},
               {stars + "b", many, false},
               {stars, many, true}};
  for (const auto& [pattern, name, matches] : cases)
    EXPECT_EQ(linker::WildcardMatches(pattern, name), matches) << pattern << " " << name;
}

// The form that the export scanner writes: a LIBRARY line, ordinals, a forwarder and an entry without a name.
TEST(Library, ImportLibraryFromAModuleDefinitionLinks) {
  if (!test::HaveTool("as") || !test::HaveTool("objdump")) GTEST_SKIP() << "no GNU assembler or objdump";
  test::Scratch scratch;
  std::string def = scratch.Write(
      "other.def",
      "LIBRARY other.dll\r\n\r\nEXPORTS\r\n\tFoo @1\r\n\tBar = kernel32.Baz @2\r\n\t @3\r\n\tAdd@8 @4\r\n");
  // No output is named here; the library is expected as other.lib, beside the definition file.
  linker::Outcome outcome = linker::Run({.library = true, .definitionFile = def});
  ASSERT_EQ(outcome.exitCode, 0) << Messages(outcome);
  test::ToolRun index = test::RunTool("nm", "-s " + Quoted(scratch.Path("other.lib")));
  // The index holds the names as the definition spells them, with no underscore added. Bar is
  // listed under its own name although it forwards to kernel32.Baz, and the entry that has just an
  // ordinal does not stop the build.
  for (const char* line : {"\nFoo in ", "\n__imp_Foo in ", "\nBar in "})
    EXPECT_NE(index.output.find(line), std::string::npos) << index.output;
  test::ToolRun dump = test::RunTool("objdump", "-x " + Quoted(scratch.Path("other.lib")));
  EXPECT_EQ(dump.exitCode, 0);
  EXPECT_EQ(dump.output.find("error"), std::string::npos) << dump.output;

  // Code calls the decorated name, which finds the plain one, or the one decorated without its underscore.
  test::Assemble(scratch, "main.obj", ".text\n.globl _main\n_main: call _Foo@4\ncall _Bar\ncall _Add@8\n");
  outcome = test::LinkIn(scratch, {.output = "main.exe"}, {"main.obj", "other.lib"});
  ASSERT_EQ(outcome.exitCode, 0) << Messages(outcome);
  std::string headers = test::RunTool("objdump", "-p " + Quoted(scratch.Path("main.exe"))).output;
  EXPECT_NE(headers.find("DLL Name: other.dll"), std::string::npos) << headers;
  EXPECT_NE(headers.find("Foo"), std::string::npos) << headers;
  EXPECT_NE(headers.find("Bar"), std::string::npos) << headers;
  EXPECT_NE(headers.find("Add@8"), std::string::npos) << headers;
}

// A keyword counts as one by its position: NAME, VERSION and LIBRARY after the EXPORTS line are
// ordinary exports, while VERSION and LIBRARY ahead of it are statements. Names keep their order
// and case, so Add and add are two exports, and an entry with just an ordinal is kept with an
// empty name.
TEST(ModuleDefinition, ReadsAllThreeForms) {
  using linker::DefinedExport;
  const struct {
    const char* text;
    const char* library;
    std::vector<std::string> names;
  } cases[] = {
      {"VERSION  0.0000\nEXPORTS\n%_StartLibrary_Demo\nAdd\nadd\nmain.concat\n",
       "",
       {"%_StartLibrary_Demo", "Add", "add", "main.concat"}},
      {"/EXPORT %_StartLibrary_Demo\n/EXPORT Version", "", {"%_StartLibrary_Demo", "Version"}},
      {"VERSION  2.1 beta\nEXPORTS\nNAME\nVERSION\nLIBRARY\n", "", {"NAME", "VERSION", "LIBRARY"}},
      {"LIBRARY kernel32.dll\r\n\r\nEXPORTS\r\n\tAlpha @1\r\n\tBeta = ntdll.Gamma @2\r\n\t @5\r\n",
       "kernel32.dll",
       {"Alpha", "Beta", ""}},
      // As expscan writes them: exports named like keywords, with an ordinal or a forwarder behind them.
      {"LIBRARY k.dll\r\n\r\nEXPORTS\r\n\tA @1\r\n\tVERSION @2\r\n\tNAME = x.y @3\r\n\tLIBRARY @4 DATA\r\n\tB @5\r\n",
       "k.dll",
       {"A", "VERSION", "NAME", "LIBRARY", "B"}},
  };
  for (const auto& [text, library, names] : cases) {
    linker::ModuleDefinitionResult read = linker::ReadModuleDefinition(text);
    EXPECT_EQ(read.error, "") << text;
    EXPECT_EQ(read.definition.library, library) << text;
    std::vector<std::string> found;
    for (const DefinedExport& entry : read.definition.exports) found.push_back(entry.name);
    EXPECT_EQ(found, names) << text;
  }
  // The part after the equals sign goes to internal, whether it is a forwarder such as ntdll.Gamma
  // or another symbol such as a_b. The nameless entry keeps its place in the list, which is why
  // its ordinal is read at index 1.
  linker::ModuleDefinition scanned =
      linker::ReadModuleDefinition("LIBRARY k\nEXPORTS\n\tBeta = ntdll.Gamma @2\n\t @5\n").definition;
  EXPECT_EQ(scanned.exports[0].internal, "ntdll.Gamma");
  EXPECT_EQ(linker::ReadModuleDefinition("/EXPORT \"a-b\"=a_b").definition.exports[0].internal, "a_b");
  EXPECT_EQ(scanned.exports[0].ordinal, 2);
  EXPECT_EQ(scanned.exports[1].ordinal, 5);
  // An ordinal that is not a number is an error and is not read as part of the name.
  EXPECT_NE(linker::ReadModuleDefinition("EXPORTS\nname @x\n").error, "");
}

// A doubled mark has to be recognized before a single one: n@@ is n%UBYTE, and taking one @ first
// would give n@%SBYTE. A single $ has no long form and stays, as do names without a suffix. The
// linker needs this mapping to find an assembly symbol for an export that a definition file spells
// the short way.
TEST(ModuleDefinition, SpellsSuffixesAsTheAssemblyDoes) {
  const struct {
    const char *name, *spelled;
  } cases[] = {{"n@@", "n%UBYTE"}, {"n~", "n%KLONG"},  {"n$$", "n%GIANT"}, {"n##", "n%LONGDOUBLE"}, {"n$", "n$"},
               {"n@", "n%SBYTE"},  {"n#", "n%DOUBLE"}, {"name", "name"},   {"n%%", "n%USHORT"},     {"x", "x"}};
  for (const auto& [name, spelled] : cases) EXPECT_EQ(linker::CanonicalSuffixName(name), spelled) << name;
}

}  // namespace
