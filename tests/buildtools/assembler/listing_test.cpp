// Listings as the compiler and hand-written lines give them: sections, data, labels, macros, relocations, and
// the errors of a bad line. Expected bytes are worked out by hand from the instruction set's encodings.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "buildtools/assembler/assembler.h"
#include "buildtools/object/coff.h"

namespace {

using object::RelocationKind;
using object::StorageClass;

// Errors are recorded as failures of the calling test without stopping it; the empty object that
// then comes back has no sections or symbols.
object::Object Assembled(const std::string& listing) {
  const assembler::Result result = assembler::Assemble(listing);
  for (const auto& error : result.errors) ADD_FAILURE() << assembler::FormatDiagnostic(error, "test.asm");
  return result.object.value_or(object::Object{});
}

// The pointer leads into the caller's object and lives no longer than that; it is null when no
// section has the name.
const object::Section* SectionNamed(const object::Object& object, const std::string& name) {
  for (const auto& section : object.sections)
    if (section.name == name) return &section;
  return nullptr;
}

// Returns a copy, so that it may be called on a temporary object, as Code does. A missing section
// and an empty one look the same here.
std::vector<uint8_t> Bytes(const object::Object& object, const std::string& name) {
  const object::Section* section = SectionNamed(object, name);
  return section ? section->data : std::vector<uint8_t>{};
}

const object::Symbol* SymbolNamed(const object::Object& object, const std::string& name) {
  const auto index = object.FindSymbol(name);
  return index ? &object.symbols[*index] : nullptr;
}

std::vector<uint8_t> Code(const std::string& listing) { return Bytes(Assembled(listing), ".text"); }

TEST(AssemblerListing, SectionsAndDataLines) {
  // A string literal block as the compiler writes it, between code that resumes without a gap.
  const object::Object object = Assembled(
      ".code\r\n"
      "\tnop\r\n"
      ".const\r\n"
      ";\r\n"
      "dd 24, 0, 3, 0x80130001\r\n"
      "@_string.0024.demo:\r\n"
      "db\t\"a;b\",0x0D,\"'c\"\r\n"
      "db\t2 dup 0\r\n"
      "db \"\"\r\n"
      "data section 'globals$statics'\r\n"
      "align\t8\r\n"
      "%1%count.demo:\tdb 4 dup ?\r\n"
      ".code\r\n"
      "\tret\r\n"
      "data section 'P$internals'\r\n"
      "%_data_index dd ?\r\n"
      "_x db 4 dup ?\r\n");
  // The second `.code` goes on with the section begun by the first, so the two instructions lie
  // side by side.
  EXPECT_EQ(Bytes(object, ".text"), (std::vector<uint8_t>{0x90, 0xC3}));
  // The four dd values take 16 bytes, lowest byte first, so 0x80130001 is 01 00 13 80. The
  // semicolon in quotes is text and starts no comment, `2 dup 0` adds two zeros and `db ""` adds
  // nothing: 16 + 3 + 1 + 2 + 2 is 24.
  EXPECT_EQ(Bytes(object, ".rdata"),
            (std::vector<uint8_t>{24,   0,    0,    0,    0,   0,   0,   0,    3,    0,   0, 0,
                                  0x01, 0x00, 0x13, 0x80, 'a', ';', 'b', 0x0D, '\'', 'c', 0, 0}));
  EXPECT_EQ(Bytes(object, "globals$statics"), std::vector<uint8_t>(4, 0));
  // Both labels stand before their data without a colon; `%_data_index` takes the first four
  // bytes, which puts `_x` at 4.
  EXPECT_EQ(Bytes(object, "P$internals"), std::vector<uint8_t>(8, 0));
  EXPECT_EQ(SymbolNamed(object, "@_string.0024.demo")->value, 16u);
  EXPECT_EQ(SymbolNamed(object, "_x")->value, 4u);

  const object::Section* code = SectionNamed(object, ".text");
  const object::Section* data = SectionNamed(object, "P$internals");
  ASSERT_TRUE(code && data);
  EXPECT_EQ(code->characteristics & (object::flags::Code | object::flags::Execute),
            object::flags::Code | object::flags::Execute);
  EXPECT_NE(data->characteristics & object::flags::Write, 0u);
  EXPECT_EQ(SectionNamed(object, ".rdata")->characteristics & object::flags::Write, 0u);
}

// Code is padded with long no-operation instructions and data with zeros. After the one-byte ret,
// `align 4` needs 3 bytes and gets one instruction, while `align 16` needs 15 and gets one of 9
// and one of 6. `align 12` gives the layout of `align 4` here, and an offset that fits already
// gets no padding.
TEST(AssemblerListing, LaysOutAlignmentAndNumbers) {
  const struct {
    const char* listing;
    const char* section;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"ret\nalign 4\nret", ".text", {0xC3, 0x0F, 0x1F, 0x00, 0xC3}},
      {"ret\nalign\t16\nret",
       ".text",
       {0xC3, 0x66, 0x0F, 0x1F, 0x84, 0, 0, 0, 0, 0, 0x66, 0x0F, 0x1F, 0x44, 0, 0, 0xC3}},
      {".data\ndb 1\nalign 12\ndb 2", ".data", {1, 0, 0, 0, 2}},
      {".data\ndb 1\nalign 8\ndw 2", ".data", {1, 0, 0, 0, 0, 0, 0, 0, 2, 0}},
      {".data\ndd 1\nalign 4\ndb 2", ".data", {1, 0, 0, 0, 2}},
      // Real numbers in their IEEE forms: 1.5 is 0x3FC00000 as a single, -2.5 is 0xC004000000000000 as a double.
      {".data\ndd 1.5\ndq -2.5", ".data", {0, 0, 0xC0, 0x3F, 0, 0, 0, 0, 0, 0, 0x04, 0xC0}},
  };
  for (const auto& [listing, section, bytes] : cases) EXPECT_EQ(Bytes(Assembled(listing), section), bytes) << listing;
}

TEST(AssemblerListing, LinesHaveNoColumnsAndIgnoreCase) {
  // Indented labels, trailing blanks, tabs for blanks, upper-case mnemonics and sizes, a label that spells
  // a mnemonic, and a label alone on its line without a colon.
  const object::Object object = Assembled(
      "    Add:   \r\n"
      "\tMOV\tEAX , D[ESP]   \r\n"
      "  inc W[esp]\t; a comment with \"quotes\" and ; more\r\n"
      "  cmp al,';' ; don't\r\n"
      "%_data_table\r\n"
      "  dd Add\r\n"
      "main.end: ;>peep\r\n"
      ";<peep\r\n");
  // The instructions take 3, 4 and 2 bytes, so the table's label is at 9, and the four bytes of
  // `dd Add` bring the closing label to 13, the end of the section.
  EXPECT_EQ(Bytes(object, ".text"),
            (std::vector<uint8_t>{0x8B, 0x04, 0x24, 0x66, 0xFF, 0x04, 0x24, 0x3C, ';', 0, 0, 0, 0}));
  EXPECT_EQ(SymbolNamed(object, "Add")->value, 0u);
  EXPECT_EQ(SymbolNamed(object, "%_data_table")->value, 9u);
  EXPECT_EQ(SymbolNamed(object, "main.end")->value, 13u);
}

TEST(AssemblerListing, LabelsArePublicButLocalJumpLabelsAndNamesAreExternal) {
  const object::Object object = Assembled(
      "func1.demo:\n"
      "A.1:\n"
      "\tjmp A.1\n"
      "\tcall _KrtTerminate@0\n"
      "\tjz >> A.2\n"
      "\tmov eax,[%1%count.demo+4]\n"
      "A.2:\n"
      "\tjmp end.data\n"
      "data section 'globals$statics'\n"
      "%1%count.demo: db 8 dup ?\n"
      "end.data: dd func1.demo, _external\n");
  const auto& code = *SectionNamed(object, ".text");
  // Jumps within the section are settled here: jmp A.1 is E9 with -5, jz A.2 lands after the mov.
  EXPECT_EQ(std::vector<uint8_t>(code.data.begin(), code.data.begin() + 5),
            (std::vector<uint8_t>{0xE9, 0xFB, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(std::vector<uint8_t>(code.data.begin() + 10, code.data.begin() + 16),
            (std::vector<uint8_t>{0x0F, 0x84, 5, 0, 0, 0}));
  // mov eax,[name+4] keeps its addend in the field.
  EXPECT_EQ(std::vector<uint8_t>(code.data.begin() + 16, code.data.begin() + 21),
            (std::vector<uint8_t>{0xA1, 4, 0, 0, 0}));

  struct Expected {
    uint32_t offset;
    RelocationKind kind;
    const char* symbol;
  };
  // Offsets are those of the 32-bit fields, not of the instructions: the call starts at 5 and its
  // field at 6. The jumps to A.1 and A.2 leave no entry, but `end.data` does although it is
  // defined here, because it lies in another section, at a distance that is settled only in
  // linking.
  const Expected codeRelocations[] = {{6, RelocationKind::Relative32, "_KrtTerminate@0"},
                                      {17, RelocationKind::Absolute32, "%1%count.demo"},
                                      {22, RelocationKind::Relative32, "end.data"}};
  ASSERT_EQ(code.relocations.size(), std::size(codeRelocations));
  for (size_t i = 0; i < std::size(codeRelocations); ++i) {
    EXPECT_EQ(code.relocations[i].offset, codeRelocations[i].offset);
    EXPECT_EQ(code.relocations[i].kind, codeRelocations[i].kind);
    EXPECT_EQ(object.symbols.at(code.relocations[i].symbol).name, codeRelocations[i].symbol);
  }
  const auto& data = *SectionNamed(object, "globals$statics");
  ASSERT_EQ(data.relocations.size(), 2u);
  // The reserved 8 bytes come first, so the two addresses are at 8 and 12. Even a name defined in
  // the object needs an entry here, since its absolute address is not known before linking.
  EXPECT_EQ(data.relocations[0].offset, 8u);
  EXPECT_EQ(object.symbols.at(data.relocations[1].symbol).name, "_external");

  // A.1 and A.2 are static, which keeps them from clashing with the same names in another object
  // at link time. The last two are used but given no label, so they are external and undefined.
  const struct {
    const char* name;
    StorageClass storage;
    bool defined;
  } symbols[] = {{"func1.demo", StorageClass::External, true},
                 {"A.1", StorageClass::Static, true},
                 {"A.2", StorageClass::Static, true},
                 {"end.data", StorageClass::External, true},
                 {"%1%count.demo", StorageClass::External, true},
                 {"_KrtTerminate@0", StorageClass::External, false},
                 {"_external", StorageClass::External, false}};
  for (const auto& [name, storage, defined] : symbols) {
    const object::Symbol* symbol = SymbolNamed(object, name);
    ASSERT_TRUE(symbol) << name;
    EXPECT_EQ(symbol->storage, storage) << name;
    EXPECT_EQ(symbol->IsDefined(), defined) << name;
  }
}

TEST(AssemblerListing, ObjectsReadBack) {
  const object::Object object = Assembled(".code\ncall ext\n.const\ndd ext\ndata section 'P$zzzzz'\ndb 3 dup ?\n");
  const object::ReadResult back = object::ReadObject(object::WriteObject(object));
  ASSERT_TRUE(back.object) << back.error;
  // Sections keep the order in which the listing first names them: .text is 0, .rdata 1 and the
  // named one 2. Its seven characters leave one byte of the header's eight-byte name field unused,
  // which must not come back as part of the name.
  ASSERT_EQ(back.object->sections.size(), 3u);
  EXPECT_EQ(back.object->sections[2].name, "P$zzzzz");
  EXPECT_EQ(back.object->sections[1].relocations.size(), 1u);
}

// The replacement is textual and the sum is worked out after it: `Main.n+4` becomes `ebp-40+4`,
// which is -36 or 0xDC as a byte, where `Main.n` alone gives -40 or 0xD8. In the head nothing is
// defined yet, so its #undef is skipped.
TEST(AssemblerListing, DefinesReplaceWholeNamesOutsideTargets) {
  const std::string head =
      "#ifdef Main.n\n"
      "#undef Main.n\n"
      "#endif\n"
      "#define Main.n ebp-40 ; the comment is no part of it\n"
      "#define main.concat ebp+8\n";
  const struct {
    const char* line;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"mov eax,[Main.n]", {0x8B, 0x45, 0xD8}},      {"mov eax,d[Main.n+4]", {0x8B, 0x45, 0xDC}},
      {"mov eax,[Main.nn]", {0xA1, 0, 0, 0, 0}},  // a longer name is another name
      {"call main.concat", {0xE8, 0, 0, 0, 0}},   // a jump target is never replaced
      {"push addr main.concat", {0x68, 0, 0, 0, 0}},
  };
  for (const auto& [line, bytes] : cases) EXPECT_EQ(Code(head + line + "\n"), bytes) << line;

  // The triple undefines before the next define, so a second function may reuse the name.
  EXPECT_EQ(Code(head + "#ifdef Main.n\n#undef Main.n\n#endif\n#define Main.n ebp-44\nmov eax,[Main.n]\n"),
            (std::vector<uint8_t>{0x8B, 0x45, 0xD4}));
  EXPECT_EQ(Code("#ifdef X\nnop\n#else\nret\n#endif\n"), std::vector<uint8_t>{0xC3});
  // The same line means another thing once a name in it is defined, and again once it is not.
  EXPECT_EQ(Code("mov eax,[X]\nmov eax,[X]\n#define X ebp-8\nmov eax,[X]\n#undef X\nmov eax,[X]\n"),
            (std::vector<uint8_t>{0xA1, 0, 0, 0, 0, 0xA1, 0, 0, 0, 0, 0x8B, 0x45, 0xF8, 0xA1, 0, 0, 0, 0}));
}

TEST(AssemblerListing, RepeatedLinesGiveTheirBytesAndFixupsAgain) {
  const object::Object object = Assembled("A.1:\njmp A.1\njmp A.1\ncall ext\ncall ext\njmp A.1\n");
  // Each jump back to A.1 counts from its own end: -5, -10, -25.
  EXPECT_EQ(Bytes(object, ".text"),
            (std::vector<uint8_t>{0xE9, 0xFB, 0xFF, 0xFF, 0xFF, 0xE9, 0xF6, 0xFF, 0xFF, 0xFF, 0xE8, 0,   0,
                                  0,    0,    0xE8, 0,    0,    0,    0,    0xE9, 0xE7, 0xFF, 0xFF, 0xFF}));
  const auto& relocations = SectionNamed(object, ".text")->relocations;
  ASSERT_EQ(relocations.size(), 2u);
  // The calls start at 10 and 15, each with its field one byte in. The repeated line adds an entry
  // of its own but shares the symbol.
  EXPECT_EQ(relocations[0].offset, 11u);
  EXPECT_EQ(relocations[1].offset, 16u);
  EXPECT_EQ(relocations[0].symbol, relocations[1].symbol);
  EXPECT_EQ(object.symbols.at(relocations[1].symbol).name, "ext");
}

TEST(AssemblerListing, ShortJumpsReachTheirLabels) {
  // These jumps have one signed byte for the distance: loop ends at 3 and goes back 3 to 0, which
  // is 0xFD, and jecxz ends at 5 and skips one byte to reach 6.
  EXPECT_EQ(Code("A.1: nop\nloop A.1\njecxz A.2\nnop\nA.2:"),
            (std::vector<uint8_t>{0x90, 0xE2, 0xFD, 0xE3, 0x01, 0x90}));
}

// Several cases sit past a limit. `loop A.1` ends at 1 + 200 + 2 = 203, and 203 back is more than
// the 128 that a signed byte allows. 0x40000000 dd values take 2^32 bytes, a size that would wrap
// to 0 in 32 bits. An #ifdef left open is reported at its own line, not at the end of the listing.
TEST(AssemblerListing, BadLinesGiveOneMessageEachAndNoObject) {
  const struct {
    const char* listing;
    int line;
    const char* message;
  } cases[] = {
      {"nop\nmovx eax,1", 2, "unknown instruction \"movx\""},
      {"mov eax,", 1, "operand missing"},
      {"mov eax,[ebx+ecx+edx]", 1, "too many registers"},
      {"mov eax,[ebx*3]", 1, "scale"},
      {"mov ax,addr L", 1, "no form of \"mov\""},
      {"mov eax,4294967296", 1, "does not fit in 32 bits"},
      {"mov eax,-2147483649", 1, "does not fit in 32 bits"},
      {"db 256", 1, "does not fit in 1 bytes"},
      {"db \"open", 1, "closing quote"},
      {"dw L", 1, "takes a dd"},
      {"x:\nnop\nx:", 3, "defined twice, first on line 1"},
      {"align 3", 1, "no power of two"},
      {"align 2147483648", 1, "align 2147483648 is more than 4096"},
      // Lines that end in a carriage return alone would otherwise be one comment line and assemble to nothing.
      {";\r.code\r\tnop\r", 1, "carriage return without a line feed"},
      {"nop\r\nret\rnop\r\n", 2, "carriage return without a line feed"},
      {"#endif", 1, "#endif without #ifdef"},
      {"nop\n#ifdef X\nnop", 2, "#ifdef without #endif"},
      {"#include x", 1, "unknown directive"},
      {"nop\n#error kova.exe found errors in x.k", 2, "kova.exe found errors in x.k"},
      {".bss", 1, "unknown directive"},
      {"data section globals", 1, "single quotes"},
      {"mov eax,[ebx] junk", 1, "text after"},
      {"push eax ebx", 1, "expected + or -"},
      {"loop far\n", 1, "short jump needs a target in its own section"},
      {"A.1: nop\ndb 200 dup 0\nloop A.1", 3, "out of reach"},
      {"fld st9", 1, "no form of \"fld\""},
      {".data\ndd 0x40000000 dup ?", 2, "at most 256 MB"},
  };
  for (const auto& [listing, line, message] : cases) {
    const assembler::Result result = assembler::Assemble(listing);
    EXPECT_FALSE(result.object) << listing;
    // Exactly one message is asked for, so a bad line must not set off others; stopping here also
    // keeps errors[0] from being read in an empty list.
    ASSERT_EQ(result.errors.size(), 1u) << listing;
    EXPECT_EQ(result.errors[0].line, line) << listing;
    EXPECT_NE(result.errors[0].message.find(message), std::string::npos) << listing << ": " << result.errors[0].message;
  }
}

// The run-time library's DLL entry as the compiler writes it: tabs, padded comments, labels that name no
// function, forward jumps with marks, and a wait form of the FPU instructions.
TEST(AssemblerListing, AssemblesTheRunTimesEntryCode) {
  const object::Object object = Assembled(
      ";\r\n.code\r\nalign 8\r\n%_KrtKstInitialize:\r\n\tpush 0\r\n"
      "\tpush 1\t\t\t\t\t\t\t\t; simulate DLL_PROCESS_ATTACH\r\n\tpush 0\r\n\tcall noDllMain\r\n\tret\r\n;\r\n"
      "_DllMain@12:\r\nnoDllMain:\r\n\tenter 0,0\r\n\tmov eax,[ebp+12] \t\t\t\t; fdwReason\r\n\tor eax,eax\r\n"
      "\tjz > process_detach\r\n\tdec eax\r\n\tjz > process_attach\r\n\tdec eax\r\n\tjz > thread_attach\r\n"
      "\tdec eax\r\n\tjz > thread_detach\r\n\txor eax,eax     \t\t\t\t; error - illegal argument\r\n"
      "\tjmp exit_DllMain\r\nprocess_attach:\r\n\tcmp d[%initialized],0\t\t; is it already done?\r\n"
      "\tjne > D.1\r\n\tcall initialize  \t\t\t\t; initialize memory allocation\r\n"
      "\tcall _Kst@0     \t\t\t\t; initialize kst arrays, and also Kio()\r\n"
      "thread_attach:\t\t\t\t\t\t; initialize FPU, set precision to 64-bit\r\n"
      "\tfinit\t\t\t\t\t\t\t\t\t\t; unmask divide-by-zero, overflow, and underflow FPU exceptions\r\n"
      "\tsub esp,4\r\n\tfstcw W[esp]\r\n\tand D[esp],0xFFFFFFE3\r\n\tfldcw W[esp]\r\n\tadd esp,4\r\n"
      "D.1:\r\n\tmov eax,1     \t\t\t\t\t; success\r\nprocess_detach:\r\nthread_detach:\r\nexit_DllMain:\r\n"
      "\tleave\r\n\tret 12\r\n;\r\n");
  const object::Section* code = SectionNamed(object, ".text");
  ASSERT_TRUE(code);
  std::vector<std::string> relocated;
  for (const auto& relocation : code->relocations) relocated.push_back(object.symbols.at(relocation.symbol).name);
  // The jumps and the call of noDllMain stay within the section and leave no entries, so only
  // these three names remain, in the order of their use.
  EXPECT_EQ(relocated, (std::vector<std::string>{"%initialized", "initialize", "_Kst@0"}));
  // finit waits first (9B DB E3); and D[esp],0xFFFFFFE3 takes the short signed immediate (83 24 24 E3).
  const std::vector<uint8_t> fpu = {0x9B, 0xDB, 0xE3, 0x83, 0xEC, 0x04, 0x9B, 0xD9, 0x3C, 0x24, 0x83, 0x24, 0x24, 0xE3};
  // The sequence is searched for, so the check does not depend on how long the code before it is.
  // Between the finit and the and lie `sub esp,4` as 83 EC 04 and fstcw as 9B D9 3C 24, with a
  // wait of its own.
  EXPECT_NE(std::search(code->data.begin(), code->data.end(), fpu.begin(), fpu.end()), code->data.end());
  EXPECT_EQ(code->data.back(), 0x00);  // ret 12 is C2 0C 00
  EXPECT_EQ(SymbolNamed(object, "_DllMain@12")->value, SymbolNamed(object, "noDllMain")->value);
}

TEST(AssemblerListing, TakesAnyNumberOfLabelsOnOneLine) {
  std::string line;
  for (int i = 0; i < 100000; ++i) line += "L" + std::to_string(i) + ": ";
  const object::Object object = Assembled(line + "nop\nret");
  // The count is exact: each label makes one symbol, and the object gets none for its section. A
  // line this long could exhaust the stack if each label took a nested call.
  EXPECT_EQ(object.symbols.size(), 100000u);
  EXPECT_EQ(Bytes(object, ".text"), (std::vector<uint8_t>{0x90, 0xC3}));
}

// The round brackets in the message turn square while those around the path stay round, and the
// path is given whole, blank and all.
TEST(AssemblerListing, MessagesNameTheLineAndTheFile) {
  // The editor takes the file from between the first brackets, so the message keeps none of its own.
  EXPECT_EQ(assembler::FormatDiagnostic({12, "no form of \"fld\" takes st(9)"}, R"(C:\my dir\x.asm)"),
            R"(Line 12 no form of "fld" takes st[9] (C:\my dir\x.asm))");
}

}  // namespace
