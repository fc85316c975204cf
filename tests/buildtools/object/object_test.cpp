// The object module against GNU's tools: what they write we read, and what we write they read the same way.

#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "base/file.h"
#include "buildtools/object/archive.h"
#include "buildtools/object/coff.h"
#include "buildtools/object/imports.h"
#include "tests/buildtools/object/gnu_tools.h"

namespace {

// Long section names, both relocation kinds, a COMDAT with its aux record, a weak external, a common block.
constexpr const char* Sample = R"(
	.text
	.globl _start
_start:
	call _external
	movl $table, %eax
	call _inline
	ret
	.section .text$_inline,"xr"
	.linkonce discard
	.globl _inline
_inline:
	ret
	.section "P$internals","w"
table:	.long _start, _external, 7
	.section "globals$externals","w"
	.globl _shared
_shared: .long 0
	.weak _fallback
	.set _fallback, _start
	.comm _block, 24
	.section .rdata,"dr"
	.ascii "text"
)";

// Blanks the lines that name the file and the headings of the section contents, keeping their
// newlines. Two dumps are then equal when their relocations, symbols and section bytes print
// alike, though section names in the headings are not compared.
std::string Dump(const std::string& path) {
  test::ToolRun run = test::RunTool("objdump", "-r -t -s " + test::Quoted(path));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The first lines name the file.
  return std::regex_replace(run.output, std::regex(R"([^\n]*(file format|Contents of section)[^\n]*)"), "");
}

TEST(Object, RewriteReadsTheSameToGnu) {
  if (!test::HaveTool("as")) GTEST_SKIP() << "no GNU assembler";
  test::Scratch scratch;
  std::string original = test::Assemble(scratch, "sample.o", Sample);
  object::ReadResult read = object::ReadObject(scratch.Read("sample.o"));
  // The object is dereferenced below, so a failed read has to end the test here.
  ASSERT_TRUE(read.object) << read.error;

  const object::Object& sample = *read.object;
  const object::Section* comdat = nullptr;
  for (const object::Section& section : sample.sections)
    if (section.name == ".text$_inline") comdat = &section;
  ASSERT_TRUE(comdat);
  // GNU's .linkonce discard becomes the COMDAT selection that keeps any one copy.
  EXPECT_EQ(comdat->comdat, object::ComdatSelection::Any);
  auto weak = sample.FindSymbol("_fallback");
  ASSERT_TRUE(weak);
  ASSERT_TRUE(sample.symbols[*weak].weakDefault);
  // weakDefault holds an index into the same symbol list. Following it must lead to a defined
  // symbol, because _fallback was set to _start.
  EXPECT_TRUE(sample.symbols[*sample.symbols[*weak].weakDefault].IsDefined());

  std::string rewritten = scratch.Write("rewritten.o", object::WriteObject(sample));
  // The rewritten file need not match byte for byte; it is enough that objdump prints both alike.
  EXPECT_EQ(Dump(rewritten), Dump(original));
  test::ToolRun headers = test::RunTool("objdump", "-h " + test::Quoted(rewritten));
  // The name has 11 characters and a section header has room for 8, so finding it whole shows that
  // the string table was written and referred to correctly.
  EXPECT_NE(headers.output.find("P$internals"), std::string::npos) << headers.output;
  // RunTool joins standard error to the output, so a complaint from objdump would show up in this
  // text.
  EXPECT_EQ(headers.output.find("warning"), std::string::npos) << headers.output;
}

TEST(Object, EveryTruncationIsRefused) {
  if (!test::HaveTool("as")) GTEST_SKIP() << "no GNU assembler";
  test::Scratch scratch;
  test::Assemble(scratch, "sample.o", Sample);
  std::string bytes = scratch.Read("sample.o");
  // The whole file must read first, or the refusals below would prove nothing about truncation.
  ASSERT_TRUE(object::ReadObject(bytes).object);
  for (size_t length = 0; length < bytes.size(); ++length) {
    // The view changes only the length, so no prefix is copied. Lengths run from 0 to one byte
    // short of the file.
    object::ReadResult read = object::ReadObject(std::string_view(bytes).substr(0, length));
    EXPECT_FALSE(read.object) << "a prefix of " << length << " bytes was taken";
    EXPECT_FALSE(read.error.empty());
  }
}

// Past 65535 relocations the count moves into the first record, which GNU's tools read as well.
TEST(Object, ManyRelocationsSurviveTheRoundTrip) {
  object::Object coff;
  object::Section code;
  code.name = ".text";
  code.characteristics = object::flags::Code | object::flags::Read;
  // Each relocation gets four bytes of its own, so the section holds 280000 bytes and the last
  // offset is 279996.
  constexpr uint32_t Count = 70000;
  code.data.resize(Count * 4, 0);
  for (uint32_t i = 0; i < Count; ++i) code.relocations.push_back({i * 4, 0, object::RelocationKind::Absolute32});
  coff.AddSection(std::move(code));
  coff.AddSymbol({"_target", 0, 1});
  std::string bytes = object::WriteObject(coff);
  object::ReadResult read = object::ReadObject(bytes);
  ASSERT_TRUE(read.object) << read.error;
  // The record that carries the count must not come back as a relocation, which would make 70001.
  EXPECT_EQ(read.object->sections[0].relocations.size(), Count);
  EXPECT_EQ(read.object->sections[0].relocations.back().offset, (Count - 1) * 4);

  // A plain return instead of a skip, since the round trip above has already been checked without
  // any tool.
  if (!test::HaveTool("objdump")) return;
  test::Scratch scratch;
  test::ToolRun dump = test::RunTool("objdump", "-r " + test::Quoted(scratch.Write("many.o", bytes)));
  size_t records = 0;
  // Stepping one past each match keeps find from returning the same one again. objdump prints
  // dir32 for each absolute 32-bit relocation.
  for (size_t at = 0; (at = dump.output.find(" dir32 ", at)) != std::string::npos; ++at) ++records;
  EXPECT_EQ(records, Count) << dump.output.substr(0, 400);
}

TEST(Object, ArchivesReadTheSameBothWays) {
  if (!test::HaveTool("as")) GTEST_SKIP() << "no GNU assembler";
  test::Scratch scratch;
  test::Assemble(scratch, "a.o", ".text\n.globl _one\n_one: ret\n");
  test::Assemble(scratch, "b.o", ".text\n.globl _two\n.globl _three\n_two: ret\n_three: call _one\n");
  // The second name has 27 characters and blanks in it. It does not fit the 16-byte name field of
  // a member header, so it exercises the archive's table of long names.
  std::vector<object::NewMember> members = {{"a.o", scratch.Read("a.o")},
                                            {"a member with a long name.o", scratch.Read("b.o")}};
  std::string path = scratch.Write("both.a", object::WriteArchive(members));

  test::ToolRun listed = test::RunTool("ar", "t " + test::Quoted(path));
  // An exact comparison, so a warning from ar would fail it too.
  EXPECT_EQ(listed.output, "a.o\na member with a long name.o\n");
  test::ToolRun index = test::RunTool("nm", "-s " + test::Quoted(path));
  for (const char* line : {"_one in a.o", "_two in a member with a long name.o", "_three in a member"})
    EXPECT_NE(index.output.find(line), std::string::npos) << index.output;

  object::ArchiveResult read = object::ReadArchive(scratch.Read("both.a"));
  ASSERT_TRUE(read.archive) << read.error;
  ASSERT_EQ(read.archive->members.size(), 2u);
  EXPECT_EQ(read.archive->members[1].name, "a member with a long name.o");
  EXPECT_EQ(read.archive->Data(read.archive->members[1]), members[1].bytes);
  using Entry = std::pair<std::string, size_t>;
  // Each symbol is paired with the position of the member that defines it. b.o also refers to
  // _one, but a reference is not a definition, so _one appears once, with member 0.
  EXPECT_EQ(read.archive->index, (std::vector<Entry>{{"_one", 0}, {"_two", 1}, {"_three", 1}}));

  // GNU's own archive, whose index we read rather than rebuild.
  test::RunTool("ar", "rcs " + test::Quoted(scratch.Path("gnu.a")) + " " + test::Quoted(scratch.Path("b.o")));
  object::ArchiveResult gnu = object::ReadArchive(scratch.Read("gnu.a"));
  ASSERT_TRUE(gnu.archive) << gnu.error;
  // b.o is the only member here, so both of its symbols point to position 0.
  EXPECT_EQ(gnu.archive->index, (std::vector<Entry>{{"_two", 0}, {"_three", 0}}));
}

// A DLL made by GNU's linker: its export table reads back with names, ordinals and addresses, and no prefix of
// it, nor of an archive, makes a reader step outside the bytes.
TEST(Object, ExportTablesOfGnuDllsAndTruncatedFiles) {
  if (!test::HaveTool("as") || !test::HaveTool("ld")) GTEST_SKIP() << "no GNU assembler or linker";
  test::Scratch scratch;
  std::string input =
      test::Assemble(scratch, "e.o", ".text\n.globl _Alpha\n_Alpha: ret\n.globl _Beta@4\n_Beta@4: ret $4\n");
  std::string dll = scratch.Path("e.dll");
  // --export-all-symbols does without a .def file, -e 0 without an entry symbol, and --kill-at
  // cuts the @4, so that _Beta@4 is exported as Beta.
  test::ToolRun linked = test::RunTool(
      "ld", "-m i386pe --dll -e 0 --export-all-symbols --kill-at -o " + test::Quoted(dll) + " " + test::Quoted(input));
  ASSERT_EQ(linked.exitCode, 0) << linked.output;
  std::string image = scratch.Read("e.dll");
  object::ImageExportsResult read = object::ReadImageExports(image);
  ASSERT_TRUE(read.exports) << read.error;
  EXPECT_EQ(read.exports->dllName, "e.dll");
  std::map<std::string, uint16_t> ordinals;
  for (const object::ImageExport& entry : read.exports->exports) {
    ordinals[entry.name] = entry.ordinal;
    EXPECT_NE(entry.rva, 0u) << entry.name;
  }
  // Keyed by name, so the order in which the reader lists the exports does not matter.
  EXPECT_EQ(ordinals, (std::map<std::string, uint16_t>{{"Alpha", 1}, {"Beta", 2}}));

  std::string archive = object::WriteArchive({{"e.o", scratch.Read("e.o")}});
  // The result is ignored, since many prefixes cannot hold a full table; the call just has to
  // return. substr on a string makes a copy that ends at the cut, so a read beyond it leaves the
  // buffer instead of landing in the rest of the image.
  for (size_t length = 0; length < image.size(); ++length) object::ReadImageExports(image.substr(0, length));
  for (size_t length = 0; length < archive.size(); ++length) {
    object::ArchiveResult cut = object::ReadArchive(archive.substr(0, length));
    // A prefix may be refused or taken as a shorter archive. If it is taken, each member has to
    // end within the bytes that are left.
    if (!cut.archive) continue;
    for (const object::ArchiveMember& member : cut.archive->members) EXPECT_LE(member.offset + member.size, length);
  }
}

TEST(Object, ShortImportsNameTheirEntries) {
  // The type decides how the import name follows from the symbol: NoPrefix drops the leading
  // underscore, Undecorate also cuts from the @ on, Name keeps the symbol whole and Ordinal gives
  // no name. A leading % is no prefix, so it stays.
  const struct {
    const char* symbol;
    object::ImportNameType type;
    const char* name;
  } cases[] = {{"_Foo@8", object::ImportNameType::Undecorate, "Foo"},
               {"_Foo@8", object::ImportNameType::NoPrefix, "Foo@8"},
               {"%_StartLibrary_P", object::ImportNameType::Undecorate, "%_StartLibrary_P"},
               {"%_StartLibrary_P", object::ImportNameType::Name, "%_StartLibrary_P"},
               {"_x", object::ImportNameType::Ordinal, ""}};
  for (const auto& [symbol, type, name] : cases) {
    // The entry's own name is left empty, so the name read back has to be worked out from the
    // symbol and the type.
    std::string bytes = object::WriteShortImport({symbol, "lib.dll", "", 3}, type);
    auto entry = object::ReadShortImport(bytes);
    ASSERT_TRUE(entry) << symbol;
    EXPECT_EQ(entry->name, name) << symbol;
    EXPECT_EQ(entry->dll, "lib.dll");
    // One byte less loses the zero that ends the DLL's name, so the reader must refuse it.
    EXPECT_FALSE(object::ReadShortImport(std::string_view(bytes).substr(0, bytes.size() - 1))) << symbol;
  }
}

TEST(Object, ShortImportLibrariesReadToGnu) {
  if (!test::HaveTool("nm")) GTEST_SKIP() << "no GNU nm";
  test::Scratch scratch;
  // Both members bear the DLL's name, as is usual in import libraries, so member names cannot tell
  // them apart.
  std::vector<object::NewMember> members = {
      {"kvr.dll", object::WriteShortImport({"_Kyt@4", "kvr.dll", "Kyt", 0}, object::ImportNameType::Undecorate)},
      {"kvr.dll", object::WriteShortImport({"_table", "kvr.dll", "table", 1, object::ImportKind::Data},
                                           object::ImportNameType::NoPrefix)}};
  std::string path = scratch.Write("kvr.lib", object::WriteArchive(members));
  test::ToolRun index = test::RunTool("nm", "-s " + test::Quoted(path));
  EXPECT_EQ(index.exitCode, 0) << index.output;
  // A function is found under its plain name, for direct calls, and under the __imp_ name of its
  // address slot. For the data import only the __imp_ name is looked for.
  for (const char* line : {"_Kyt@4 in kvr.dll", "__imp__Kyt@4 in kvr.dll", "__imp__table in kvr.dll"})
    EXPECT_NE(index.output.find(line), std::string::npos) << index.output;
}

TEST(Object, ImportLibrariesOfObjectPiecesGiveTheirEntries) {
  if (!test::HaveTool("dlltool")) GTEST_SKIP() << "no GNU dlltool";
  test::Scratch scratch;
  // Covers three kinds of export: a function by name, data, and one that has only an ordinal.
  std::string def = scratch.Write("other.def", "LIBRARY other.dll\nEXPORTS\nFoo@4\nBar DATA\nBaz @7 NONAME\n");
  test::ToolRun made = test::RunTool("dlltool", "-d " + test::Quoted(def) + " -l " + test::Quoted(scratch.Path("o.a")));
  ASSERT_EQ(made.exitCode, 0) << made.output;
  object::ArchiveResult read = object::ReadArchive(scratch.Read("o.a"));
  ASSERT_TRUE(read.archive) << read.error;

  std::map<std::string, object::ImportEntry> bySymbol;
  // Members that describe no single import come without an entry and are passed over.
  for (const auto& [member, entry] : object::ReadObjectImports(*read.archive))
    if (entry) bySymbol[entry->symbol] = *entry;
  // Counted before the lookups, because operator[] would add a missing symbol as a default entry.
  ASSERT_EQ(bySymbol.size(), 3u);
  // Without --kill-at, dlltool keeps the @4 in the import name and drops only the underscore.
  EXPECT_EQ(bySymbol["_Foo@4"].name, "Foo@4");
  EXPECT_EQ(bySymbol["_Foo@4"].dll, "other.dll");
  EXPECT_EQ(bySymbol["_Foo@4"].kind, object::ImportKind::Code);
  EXPECT_EQ(bySymbol["_Bar"].kind, object::ImportKind::Data);
  // NONAME leaves no name to import by, so the name is empty and the field shared by hint and
  // ordinal holds the 7.
  EXPECT_EQ(bySymbol["_Baz"].name, "");
  EXPECT_EQ(bySymbol["_Baz"].hintOrOrdinal, 7);
}

}  // namespace
