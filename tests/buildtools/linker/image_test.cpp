// Programs and DLLs from GNU-assembled objects, checked with objdump and by reading the image back.

#include <gtest/gtest.h>

#include <regex>

#include "base/file.h"
#include "buildtools/object/archive.h"
#include "tests/buildtools/linker/linking.h"

namespace {

using test::Assemble;
using test::LinkIn;
using test::Messages;
using test::Quoted;

// A DLL whose code holds absolute addresses, with a suffixed name and the start-up name of a Kova library.
constexpr const char* Library = R"(
	.text
	.globl _DllMain@12
_DllMain@12:
	movl $1, %eax
	ret $12
	.globl _Twice@4
_Twice@4:
	movl 4(%esp), %eax
	addl %eax, %eax
	addl bias, %eax
	ret $4
	.globl "_Count%UBYTE@4"
"_Count%UBYTE@4":
	ret $4
	.globl "%_StartLibrary_P"
"%_StartLibrary_P":
	movl $bias, %eax
	ret
	.data
bias:	.long 0
)";

// These are source names without the leading underscore or the byte count, so Twice has to find
// _Twice@4 in the object. Count@@ is the short spelling of the suffix that the assembly writes as
// %UBYTE. The DLL ends up with four exports from three functions, because that one function goes
// out under both spellings.
constexpr const char* CompilerDefinition = "VERSION  0.0000\nEXPORTS\n%_StartLibrary_P\nCount@@\nTwice\n";

// Calls the DLL directly, through its address slot, and takes the address of an import.
constexpr const char* Program = R"(
	.text
	.globl _main
_main:
	pushl $21
	call _Twice@4
	pushl $21
	call *__imp__Twice@4
	pushl $_Twice@4
	ret
)";

// A warning in objdump's output counts as a failure along with a bad exit code, since objdump can
// complain about a malformed image and still exit with zero. Both checks are EXPECTs, so the
// output is returned and the caller goes on even after one has failed.
std::string Objdump(const std::string& flags, const std::string& path) {
  test::ToolRun run = test::RunTool("objdump", flags + " " + Quoted(path));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("warning"), std::string::npos) << run.output;
  return run.output;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own scratch
// folder and has to call LinkDll itself if it needs twice.dll or twice.lib.
class Linking : public testing::Test {
 protected:
  void SetUp() override {
    if (!test::HaveTool("as") || !test::HaveTool("objdump")) GTEST_SKIP() << "no GNU assembler or objdump";
  }
  // The link leaves both twice.dll and its import library twice.lib in the scratch folder, and
  // tests use either as input. Calling it again overwrites them. The outcome is returned
  // unchecked, so callers assert on exitCode before they read the products.
  linker::Outcome LinkDll() {
    Assemble(scratch, "twice.obj", Library);
    scratch.Write("twice.def", CompilerDefinition);
    return LinkIn(scratch, {.dll = true, .output = "twice.dll", .definitionFile = "twice.def"}, {"twice.obj"});
  }
  test::Scratch scratch;
};

TEST_F(Linking, DllExportsUndecoratedNamesAndRelocatesItsAddresses) {
  linker::Outcome outcome = LinkDll();
  ASSERT_EQ(outcome.exitCode, 0) << Messages(outcome);
  // In byte order '%' (0x25) comes before '@' (0x40) and both before letters. That puts
  // %_StartLibrary_P first and Count%UBYTE ahead of Count@@, although the definition file lists
  // Count before Twice and has no %UBYTE spelling at all.
  std::string headers = Objdump("-p", scratch.Path("twice.dll"));
  // Byte order, both spellings of the suffixed name, and the start-up name exactly as it stands.
  EXPECT_NE(headers.find("[   0] %_StartLibrary_P\n\t[   1] Count%UBYTE\n\t[   2] Count@@\n\t[   3] Twice\n"),
            std::string::npos)
      << headers;
  // The library has two absolute references to bias, the addl in _Twice@4 and the movl in
  // %_StartLibrary_P, and each needs one base relocation.
  EXPECT_NE(headers.find("Number of fixups 2"), std::string::npos) << headers;
  EXPECT_NE(headers.find("DLL"), std::string::npos);

  // The import library is indexed by decorated names, as callers' objects spell them, while the
  // DLL exports plain ones. The newline at the start of each pattern ties it to the start of a
  // line, so the __imp_ entry cannot stand in for _Twice@4.
  test::ToolRun index = test::RunTool("nm", "-s " + Quoted(scratch.Path("twice.lib")));
  for (const char* line : {"\n_Twice@4 in ", "\n__imp__Twice@4 in ", "\n%_StartLibrary_P in", "\n_Count%UBYTE@4 in"})
    EXPECT_NE(index.output.find(line), std::string::npos) << index.output;
  // Called for the checks inside Objdump; the returned text is not needed.
  Objdump("-x", scratch.Path("twice.lib"));

  // GNU's linker takes the import library as well, and calls the DLL by its undecorated name.
  if (test::HaveTool("ld")) {
    Assemble(scratch, "prog.obj", Program);
    test::ToolRun linked =
        test::RunTool("ld", "-m i386pe -e _main -o " + Quoted(scratch.Path("gnu.exe")) + " " +
                                Quoted(scratch.Path("prog.obj")) + " " + Quoted(scratch.Path("twice.lib")));
    ASSERT_EQ(linked.exitCode, 0) << linked.output;
    std::string imports = Objdump("-p", scratch.Path("gnu.exe"));
    EXPECT_NE(imports.find("DLL Name: twice.dll"), std::string::npos) << imports;
    // The blanks before and the newline after pin the whole name: an import recorded as Twice@4
    // would not match.
    EXPECT_NE(imports.find("  Twice\n"), std::string::npos) << imports;
  }

  // Two export entries, one address: the second spelling is an alias and not a copy of the
  // function.
  std::map<std::string, uint32_t> exports = test::ExportedAddresses(scratch.Read("twice.dll"));
  EXPECT_EQ(exports["Count@@"], exports["Count%UBYTE"]);

  // The same input gives the same bytes.
  std::string first = scratch.Read("twice.dll");
  // The second link overwrites twice.dll, so the first image has to be read before it. Comparing
  // inside EXPECT_TRUE keeps two binary images out of a failure message.
  ASSERT_EQ(LinkDll().exitCode, 0);
  EXPECT_TRUE(first == scratch.Read("twice.dll"));
}

TEST_F(Linking, ProgramCallsImportsThroughThunksOfFiveByteCalls) {
  ASSERT_EQ(LinkDll().exitCode, 0);
  Assemble(scratch, "prog.obj", Program);
  // Once through the import library, once with the DLL itself as input.
  for (const char* input : {"twice.lib", "twice.dll"}) {
    SCOPED_TRACE(input);
    // Character 6 is the first letter of the extension, 'l' in twice.lib and 'd' in twice.dll, so
    // the go option is set just for the round that gives the DLL itself as input. Both rounds
    // write prog.exe, and the checks below read the one just linked.
    linker::Outcome outcome = LinkIn(scratch, {.go = input[6] == 'd', .output = "prog.exe"}, {"prog.obj", input});
    ASSERT_EQ(outcome.exitCode, 0) << Messages(outcome);
    std::string headers = Objdump("-p", scratch.Path("prog.exe"));
    EXPECT_NE(headers.find("DLL Name: twice.dll"), std::string::npos) << headers;
    EXPECT_NE(headers.find("Twice"), std::string::npos) << headers;
    std::smatch slots;
    // Data directory entry c (12) is the import address table. Its size of 8 bytes is one
    // four-byte slot for Twice and the zero slot that ends the list, so a second slot for the same
    // import would fail here.
    ASSERT_TRUE(std::regex_search(headers, slots, std::regex("Entry c ([0-9a-f]{8}) 00000008")));
    // The directory holds an address relative to the image base, while the disassembly shows
    // absolute ones. With the base of 0x400000, a table at 0x2000 gives a slot at 0x402000.
    uint32_t slot = 0x400000 + static_cast<uint32_t>(std::stoul(slots[1], nullptr, 16));

    std::string code = Objdump("-d", scratch.Path("prog.exe"));
    std::smatch call, thunk, address;
    // Eleven characters are four hex pairs and the three blanks between them: the displacement
    // after the e8 opcode. The second group is the call's target, which the next search expects to
    // be the address of an indirect jump, ff 25, whose operand must be the slot.
    ASSERT_TRUE(std::regex_search(code, call, std::regex(R"(\s(\w+):\s+e8 [0-9a-f ]{11}\s+call\s+0x(\w+))"))) << code;
    ASSERT_TRUE(
        std::regex_search(code, thunk, std::regex(call[2].str() + R"(:\s+ff 25 [0-9a-f ]{11}\s+jmp\s+\*0x(\w+))")))
        << code;
    EXPECT_EQ(std::stoul(thunk[1], nullptr, 16), slot);
    // The call through __imp__Twice@4 reads the same slot directly, without passing through the
    // thunk.
    EXPECT_NE(code.find("call   *0x" + thunk[1].str()), std::string::npos) << code;
    // The pattern needs 40 and four more digits, which passes over the two pushes of 21 and finds
    // the push of $_Twice@4.
    ASSERT_TRUE(std::regex_search(code, address, std::regex(R"(push\s+\$0x(40\w{4})\b)"))) << code;
    EXPECT_EQ(address[1], call[2]) << "the address of an import is its thunk's";
  }
}

TEST_F(Linking, FailuresAreReportedAndLeaveNoOutput) {
  Assemble(scratch, "prog.obj", Program);
  // Two unresolved calls in one object: the link must name both, not stop at the first.
  Assemble(scratch, "missing.obj", ".text\n.globl _main\n_main: call _first\ncall _second\n");
  std::string truncated = scratch.Read("prog.obj");
  scratch.Write("truncated.obj", truncated.substr(0, truncated.size() / 2));
  const struct {
    std::vector<std::string> inputs;
    std::vector<std::string> words;
    int exitCode;
  } cases[] = {
      {{"missing.obj"}, {"undefined symbol _first", "undefined symbol _second"}, 1},
      {{"prog.obj"}, {"undefined symbol _Twice@4"}, 1},
      {{"truncated.obj"}, {"truncated.obj", "truncated"}, 1},
      {{"prog.obj", "nowhere.lib"}, {"cannot open input file", "nowhere.lib"}, linker::CannotOpenExitCode},
  };
  for (const auto& [inputs, words, exitCode] : cases) {
    SCOPED_TRACE(inputs.front());
    // An old file stands at the output path before each link, so the check at the end of the loop
    // shows that a failed link removes what was there, not merely that it writes nothing. In the
    // last case prog.obj also lacks _Twice@4, yet the file that cannot be opened decides the exit
    // code.
    scratch.Write("out.exe", "an earlier product");
    linker::Outcome outcome = LinkIn(scratch, {.output = "out.exe"}, inputs);
    EXPECT_EQ(outcome.exitCode, exitCode);
    for (const std::string& word : words)
      EXPECT_NE(Messages(outcome).find(word), std::string::npos) << Messages(outcome);
    EXPECT_FALSE(scratch.Has("out.exe"));
  }
  // The object defines neither _main nor _WinMain@16, and a global _start is not accepted in their
  // place.
  Assemble(scratch, "noentry.obj", ".text\n.globl _start\n_start: ret\n");
  linker::Outcome outcome = LinkIn(scratch, {.output = "out.exe"}, {"noentry.obj"});
  EXPECT_NE(Messages(outcome).find("entry point _WinMain@16"), std::string::npos) << Messages(outcome);
  EXPECT_EQ(outcome.exitCode, 1);
}

// Labels that recur in several objects bind to their own file's; only a file without one makes a name ambiguous.
TEST_F(Linking, RecurringLabelsBindToTheirOwnFile) {
  // Each object defines a global A.1 and a function named after its file, _a or _b, that calls it.
  // A plain global lookup would see A.1 defined twice.
  for (const char* name : {"a.obj", "b.obj"})
    Assemble(scratch, name,
             std::string(".text\n.globl A.1\nA.1: jmp A.1\n.globl _") + name[0] + "\n_" + name[0] + ": call A.1\n");
  Assemble(scratch, "main.obj", ".text\n.globl _main\n_main: call _a\ncall _b\n");
  linker::Outcome outcome = LinkIn(scratch, {.output = "ok.exe"}, {"main.obj", "a.obj", "b.obj"});
  EXPECT_EQ(outcome.exitCode, 0) << Messages(outcome);

  // c.obj calls A.1 without defining it, so there is no label of its own to prefer and two equal
  // candidates remain.
  Assemble(scratch, "c.obj", ".text\n.globl _c\n_c: call A.1\n");
  Assemble(scratch, "main2.obj", ".text\n.globl _main\n_main: call _a\ncall _b\ncall _c\n");
  outcome = LinkIn(scratch, {.output = "bad.exe"}, {"main2.obj", "a.obj", "b.obj", "c.obj"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(Messages(outcome).find("A.1 is defined in both"), std::string::npos) << Messages(outcome);
}

// Code, then read-only data, then data sorted by whole name, except that each program's "$zzzzz" section follows
// its "$aaaaa" directly: the data between the two is zeroed at start, and for a program named "globals" it would
// otherwise hold the shared and static data that the prolog has just set up.
TEST_F(Linking, SectionsKeepTheirOrderAndSharedExternalsMerge) {
  // The sections are written out of their final order, "$zzzzz" first and "$aaaaa" after the
  // externals, so an image laid out in input order would fail the comparisons below.
  Assemble(scratch, "a.obj", R"(
	.section "globals$zzzzz","w"
	.globl zend
zend:	.long 0
	.section "globals$externals","w"
	.globl _shared
_shared: .long 0
	.section .rdata,"dr"
	.globl refA
refA:	.long _shared
	.section "globals$aaaaa","w"
	.globl astart
astart:	.long 0
	.text
	.globl _DllMain@12
_DllMain@12: ret $12
)");
  // Every module that declares an EXTERNAL variable defines it, and all mean one variable.
  Assemble(scratch, "b.obj", R"(
	.section "globals$statics","w"
	.globl statics
statics: .long 0
	.section "demo$internals","w"
	.globl internals
internals: .long 0
	.section "globals$externals","w"
	.globl _shared
_shared: .long 0
	.section .rdata,"dr"
	.globl refB
refB:	.long _shared
)");
  // The exports serve as markers: each name makes the address of one section's data readable from
  // the finished image.
  scratch.Write("order.def", "EXPORTS\nzend\nastart\nstatics\ninternals\nrefA\nrefB\nDllMain\n");
  linker::Outcome outcome =
      LinkIn(scratch, {.dll = true, .output = "order.dll", .definitionFile = "order.def"}, {"a.obj", "b.obj"});
  ASSERT_EQ(outcome.exitCode, 0) << Messages(outcome);
  std::string image = scratch.Read("order.dll");
  std::map<std::string, uint32_t> at = test::ExportedAddresses(image);
  // The comparisons form one chain: code, read-only data, demo's section, then those of globals.
  // Sorted by name alone, "$zzzzz" would come after "$statics"; here zend must come before
  // statics.
  EXPECT_LT(at["DllMain"], at["refA"]);
  EXPECT_LT(at["refA"], at["internals"]);
  EXPECT_LT(at["internals"], at["astart"]);
  EXPECT_LT(at["astart"], at["zend"]);
  EXPECT_LT(at["zend"], at["statics"]);
  // refA and refB each hold the address of _shared as their own object saw it; equal words mean
  // that the two definitions became one variable.
  EXPECT_EQ(test::WordAt(image, at["refA"]), test::WordAt(image, at["refB"]));
}

// What the C compiler writes: COMDAT copies of one variable fold into one, and so do common blocks; a function
// marked for export asks for it in a directive.
TEST_F(Linking, CompilerObjectsShareTheirComdatsAndCommonBlocks) {
  // The -fcommon switch below matters: since GCC 10 an uninitialized global such as block is
  // otherwise an ordinary definition, and two objects with it would clash instead of sharing a
  // common block.
  if (!test::HaveTool("gcc")) GTEST_SKIP() << "no GNU C compiler";
  for (const char* name : {"a", "b"}) {
    std::string source = std::string("__declspec(selectany) int chosen = 5;\nint block[4];\nint* ") + name +
                         "_pointers[2] = {block, &chosen};\n__declspec(dllexport) int " + name +
                         "_answer(void) { return 42; }\n";
    std::string path = scratch.Write(std::string(name) + ".c", source);
    test::ToolRun compiled =
        test::RunTool("gcc", "-fcommon -c -o " + Quoted(scratch.Path(std::string(name) + ".o")) + " " + Quoted(path));
    ASSERT_EQ(compiled.exitCode, 0) << compiled.output;
  }
  // The two functions are left out of the definition file on purpose of the last check: they can
  // reach the export table just through the directives that dllexport puts into the objects.
  scratch.Write("c.def", "EXPORTS\na_pointers\nb_pointers\n");
  linker::Outcome outcome =
      LinkIn(scratch, {.dll = true, .output = "c.dll", .definitionFile = "c.def"}, {"a.o", "b.o"});
  ASSERT_EQ(outcome.exitCode, 0) << Messages(outcome);
  std::string image = scratch.Read("c.dll");
  std::map<std::string, uint32_t> at = test::ExportedAddresses(image);
  // Offset 0 holds the address of block and offset 4 that of chosen. Each must agree between the
  // two arrays, and the check after the loop makes sure that the two variables were not folded
  // into each other.
  for (uint32_t offset : {0, 4})
    EXPECT_EQ(test::WordAt(image, at["a_pointers"] + offset), test::WordAt(image, at["b_pointers"] + offset)) << offset;
  EXPECT_NE(test::WordAt(image, at["a_pointers"]), test::WordAt(image, at["a_pointers"] + 4));
  EXPECT_TRUE(at.contains("a_answer") && at.contains("b_answer"));
}

TEST_F(Linking, ArchiveMembersArePulledUntilNothingChanges) {
  std::vector<object::NewMember> members;
  // The members stand in the reverse of the order in which they are needed: main wants _f, f.o
  // wants _g, g.o wants _h. One pass from front to back would take f.o and miss the others. Were
  // unused.o pulled in, its call to _nothing would fail the link, so success also shows that it
  // stayed out.
  const char* sources[][2] = {{"unused.o", ".text\n.globl _unused\n_unused: call _nothing\n"},
                              {"h.o", ".text\n.globl _h\n_h: ret\n"},
                              {"g.o", ".text\n.globl _g\n_g: call _h\n"},
                              {"f.o", ".text\n.globl _f\n_f: call _g\n"}};
  for (const auto& [name, source] : sources)
    members.push_back({name, base::ReadWholeFile(Assemble(scratch, name, source)).value()});
  scratch.Write("pieces.lib", object::WriteArchive(members));
  Assemble(scratch, "main.obj", ".text\n.globl _main\n_main: call _f\n");
  // The archive comes before the object that needs it, so the order of inputs must not limit the
  // search.
  linker::Outcome outcome = LinkIn(scratch, {.output = "pulled.exe"}, {"pieces.lib", "main.obj"});
  EXPECT_EQ(outcome.exitCode, 0) << Messages(outcome);
}

TEST_F(Linking, ResourcesBecomeTheResourceDirectory) {
  if (!test::HaveTool("windres")) GTEST_SKIP() << "no GNU windres";
  std::string script = scratch.Write("r.rc", "1 RCDATA { \"abc\" }\nSTRINGTABLE { 7, \"seven\" }\n");
  test::ToolRun made = test::RunTool("windres", "-O res -o " + Quoted(scratch.Path("r.res")) + " " + Quoted(script));
  ASSERT_EQ(made.exitCode, 0) << made.output;
  Assemble(scratch, "main.obj", ".text\n.globl _main\n_main: ret\n");
  linker::Outcome outcome = LinkIn(scratch, {.output = "res.exe"}, {"main.obj", "r.res"});
  ASSERT_EQ(outcome.exitCode, 0) << Messages(outcome);
  std::string headers = Objdump("-p", scratch.Path("res.exe"));
  // RCDATA is type 10 and holds three bytes; a string table is type 6.
  for (const char* line : {"Entry: ID: 0x00000a", "Entry: ID: 0x000006", "Size: 0x000003"})
    EXPECT_NE(headers.find(line), std::string::npos) << headers;
}

}  // namespace
