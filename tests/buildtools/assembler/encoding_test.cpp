// Every operand form and mnemonic family that the compiler writes, and the ones that hand-written lines need,
// against the bytes and relocations that GNU as gives for the same instruction in its Intel syntax.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "base/file.h"
#include "buildtools/assembler/assembler.h"
#include "buildtools/object/coff.h"
#include "tests/harness/scratch.h"

namespace {

// A row is compared as a whole and may give several instructions or carry a label of its own:
// `push eax, eax, eax, eax` stands against four pushes, and `loop1: loop loop1` jumps to itself
// because a short jump needs a target in its own section.
struct Row {
  // Passed on as it stands, since case, leading blanks, tabs and even a line break after `rep` are
  // part of what some rows check.
  const char* ours;
  // A row needs a GNU text of its own where respelling is not enough: in GNU's Intel syntax a bare
  // name means the memory behind it, so `mov eax,ext` has to become `mov eax,offset ext`.
  const char* gas;  // nullptr: the same text with GNU spellings for sizes and addresses
};

// Names in the table are never defined, so both tools relocate against the name with its addend in the field.
const Row kRows[] = {
    // Moves of every operand form.
    {"mov eax,ebx", nullptr},
    {"MOV EAX,EBX", "mov eax,ebx"},
    {"mov eax,d[ebp-8]", nullptr},
    {"mov eax,[ebp+8]", nullptr},
    {"mov d[ebp-40],eax", nullptr},
    {"mov eax,5", nullptr},
    {"mov eax,-5", nullptr},
    {"mov eax,0x80130001", nullptr},
    {"mov eax,4294967295", "mov eax,-1"},
    {"mov eax,-2147483648", nullptr},
    {"mov d[ebx],7", nullptr},
    {"mov b[ebx],al", nullptr},
    {"mov w[ebx],ax", nullptr},
    {"mov W[esp],cx", nullptr},
    {"mov D[esp],ecx", nullptr},
    {"mov b[ebx],200", nullptr},
    {"mov w[ebx],-2", nullptr},
    {"mov eax,[ebx]", nullptr},
    {"mov eax,[esp]", nullptr},
    {"mov eax,[esp+4]", nullptr},
    {"mov eax,[ebp]", nullptr},
    {"mov eax,d[ebx+ecx]", nullptr},
    {"mov eax,d[ebx+ecx+4]", nullptr},
    {"mov eax,d[ebx + ecx+4]", "mov eax,DWORD PTR [ebx+ecx+4]"},
    {"mov eax,d[ebx+ecx*1]", nullptr},
    {"mov eax,d[ebx+ecx*2]", nullptr},
    {"mov eax,d[esi+ecx*4]", nullptr},
    {"mov eax,d[esi+edi*8+12]", nullptr},
    {"mov d[esi+ecx*4+8],edx", nullptr},
    {"mov eax,[esp+ebp]", nullptr},
    {"mov eax,[0]", "mov eax,ds:0"},
    {"mov ah,dh", nullptr},
    {"mov si,di", nullptr},
    {"mov al,b[esi]", nullptr},
    {"mov eax,addr ext", "mov eax,offset ext"},
    {"mov  eax, addr ext", "mov eax,offset ext"},
    {"mov eax,ext", "mov eax,offset ext"},
    {"mov eax,addr ext+8", "mov eax,offset ext+8"},
    {"mov eax,[ext]", "mov eax,DWORD PTR ext"},
    {"mov ecx,[ext]", "mov ecx,DWORD PTR ext"},
    {"mov eax,d[ext+4]", "mov eax,DWORD PTR ext+4"},
    {"mov d[ext],0", "mov DWORD PTR ext,0"},
    {"mov d[ext],addr other", "mov DWORD PTR ext,offset other"},
    {"mov eax,[ebx+ext]", "mov eax,DWORD PTR ext[ebx]"},
    {"mov eax,[ecx*4+ext]", "mov eax,DWORD PTR ext[ecx*4]"},
    {"movsx eax,b[ebp-8]", nullptr},
    {" movsx eax,w[ebp-8]", "movsx eax,WORD PTR [ebp-8]"},
    {"movzx eax,b[ebx]", nullptr},
    {"movzx eax,w[ebx+ecx*2]", nullptr},
    {"movzx eax,al", nullptr},
    {"lea esp,[ebp-20]", nullptr},
    {"lea eax,d[esp+16]", "lea eax,[esp+16]"},
    {"lea eax,[ext+4]", "lea eax,ext+4"},
    {"xchg eax,edx", nullptr},
    {"xchg ebx,ecx", nullptr},
    {"xchg eax,[ebx]", "xchg eax,DWORD PTR [ebx]"},

    // The stack, with lists, addresses and segment prefixes.
    {"push eax", nullptr},
    {"push [ebp+12]", "push DWORD PTR [ebp+12]"},
    {"push d[ebx]", nullptr},
    {"push 0", nullptr},
    {"push 1000", nullptr},
    {"push -1", nullptr},
    {"push addr ext", "push offset ext"},
    {"push eax, eax, eax, eax", "push eax; push eax; push eax; push eax"},
    {"push\teax, ebx", "push eax; push ebx"},
    {"pop ebx", nullptr},
    {"pop d[ebx+4]", nullptr},
    {"pop esi, edi", "pop esi; pop edi"},
    {"fs push [0]", "push DWORD PTR fs:0"},
    {"fs mov [0],esp", "mov DWORD PTR fs:0,esp"},
    {"fs mov [0],ebx", "mov DWORD PTR fs:0,ebx"},
    {"mov eax,fs:[0]", "mov eax,DWORD PTR fs:0"},

    // Arithmetic: every form of the two-operand family.
    {"add eax,ebx", nullptr},
    {"add eax,5", nullptr},
    {"add esp,64", nullptr},
    {"add eax,1000", nullptr},
    {"adc edx,0", nullptr},
    {"sub esp,220", nullptr},
    {"sub eax,d[ebp-8]", nullptr},
    {"sbb edx,ecx", nullptr},
    {"and eax,0xFF", nullptr},
    {"and d[ebx],-2", nullptr},
    {"or eax,eax", nullptr},
    {"or b[esi],1", nullptr},
    {"xor eax,eax", nullptr},
    {"xor d[ebp-8],eax", nullptr},
    {"cmp eax,ebx", nullptr},
    {"cmp eax,-1", nullptr},
    {"cmp d[ebp-8],0", nullptr},
    {"cmp d[ext],-1", "cmp DWORD PTR ext,-1"},
    {"cmp al,10", nullptr},
    {"cmp ax,w[ebx]", nullptr},
    {"test eax,eax", nullptr},
    {"test eax,1", nullptr},
    {"test eax,[ebx]", "test DWORD PTR [ebx],eax"},
    {"test b[ebx],0x80", nullptr},
    {"inc eax", nullptr},
    {"dec ecx", nullptr},
    {"inc b[ebx]", nullptr},
    {"inc w[ebp-8]", nullptr},
    {"dec d[ebp-8]", nullptr},
    {"inc [ebp-8]", "inc DWORD PTR [ebp-8]"},
    {"neg eax", nullptr},
    {"not edx", nullptr},
    {"mul ecx", nullptr},
    {"div ecx", nullptr},
    {"idiv ecx", nullptr},
    {"idiv d[ebp-8]", nullptr},
    {"imul eax,ecx", nullptr},
    {"imul eax,10", "imul eax,eax,10"},
    {"imul eax,1000", "imul eax,eax,1000"},
    {"imul eax,ecx,12", nullptr},
    {"imul eax,d[ebx]", nullptr},
    {"cdq", nullptr},
    {"cmc", nullptr},
    {"sahf", nullptr},
    {"into", nullptr},
    {"shl eax,2", nullptr},
    {"shl eax,1", nullptr},
    {"sal eax,3", "shl eax,3"},
    {"shr eax,cl", nullptr},
    {"sar edx,31", nullptr},
    {"rol eax,8", nullptr},
    {"ror eax,cl", nullptr},
    {"rcr eax,1", nullptr},
    {"rcl edx,1", nullptr},
    {"shl d[ebx],cl", nullptr},
    {"shld edx,eax,4", nullptr},
    {"shrd eax,edx,cl", nullptr},
    {"bsf eax,ecx", nullptr},
    {"bsr eax,d[ebx]", nullptr},
    {"bt eax,3", nullptr},
    {"btc eax,ecx", nullptr},
    {"btr d[ebx],5", nullptr},
    {"bts eax,31", nullptr},
    {"cbw", nullptr},
    {"cwd", nullptr},
    {"cwde", nullptr},
    {"clc", nullptr},
    {"cld", nullptr},
    {"stc", nullptr},
    {"std", nullptr},
    {"lahf", nullptr},
    {"nop", nullptr},
    {"pushad", nullptr},
    {"popad", nullptr},
    {"pushfd", nullptr},
    {"popfd", nullptr},

    // String instructions and their repeats.
    {"cmpsb", nullptr},
    {"cmpsw", nullptr},
    {"cmpsd", nullptr},
    {"lodsb", nullptr},
    {"lodsw", nullptr},
    {"lodsd", nullptr},
    {"movsb", nullptr},
    {"movsw", nullptr},
    {"movsd", nullptr},
    {"scasb", nullptr},
    {"scasw", nullptr},
    {"scasd", nullptr},
    {"stosb", nullptr},
    {"stosw", nullptr},
    {"stosd", nullptr},
    {"rep movsb", nullptr},
    {"rep stosd", nullptr},
    {"repz cmpsb", nullptr},
    {"rep cmpsd", "repz cmpsd"},
    {"repnz scasb", nullptr},
    {"rep\nmovsd", "rep movsd"},

    // Jumps and calls: direction marks are hints, every target takes 32 bits.
    {"call ext", nullptr},
    {"call _penter@0", "call \"_penter@0\""},
    {"call eax", nullptr},
    {"call d[ebx+8]", nullptr},
    {"call [ext]", "call DWORD PTR ext"},
    {"jmp ext", nullptr},
    {"jmp > ext", "jmp ext"},
    {"jmp ebx", nullptr},
    {"jmp [eax*4+ext]", "jmp DWORD PTR ext[eax*4]"},
    {"ja > ext", "ja ext"},
    {"jae >> ext", "jae ext"},
    {"jb < ext", "jb ext"},
    {"jbe ext", nullptr},
    {"je ext", nullptr},
    {"jne ext", nullptr},
    {"jg ext", nullptr},
    {"jge ext", nullptr},
    {"jl ext", nullptr},
    {"jle ext", nullptr},
    {"jz ext", nullptr},
    {"jnz ext", nullptr},
    {"jnc ext", nullptr},
    {"jns ext", nullptr},
    {"jc ext", nullptr},
    {"jna ext", nullptr},
    {"jnae ext", nullptr},
    {"jnb ext", nullptr},
    {"jnbe ext", nullptr},
    {"jng ext", nullptr},
    {"jnge ext", nullptr},
    {"jnl ext", nullptr},
    {"jnle ext", nullptr},
    {"jno ext", nullptr},
    {"jnp ext", nullptr},
    {"jo ext", nullptr},
    {"jp ext", nullptr},
    {"jpe ext", nullptr},
    {"jpo ext", nullptr},
    {"js ext", nullptr},
    {"jecxz1: jecxz jecxz1", nullptr},
    {"jcxz1: jcxz jcxz1", nullptr},
    {"loop1: loop loop1", nullptr},
    {"loopz1: loopz loopz1", "loopz1: loope loopz1"},
    {"loopnz1: loopnz loopnz1", "loopnz1: loopne loopnz1"},
    {"ret", nullptr},
    {"ret 8", nullptr},
    {"ret 0", nullptr},
    {"enter 256,0", nullptr},
    {"enter 8,0", nullptr},
    {"leave", nullptr},
    {"int 3", "int3"},
    {"int 0x21", nullptr},

    // Floating point, with the sizes of each load and store and the popping forms without operands.
    {"fld d[ebx]", nullptr},
    {"fld q[ebp-16]", nullptr},
    {"fld t[ebx]", nullptr},
    {"fld q[ext]", "fld QWORD PTR ext"},
    {"fld st1", "fld st(1)"},
    {"fstp d[ebx]", nullptr},
    {"fstp q[ebp-16]", nullptr},
    {"fstp t[ebx+ecx*1]", nullptr},
    {"fstp st0", "fstp st(0)"},
    {"fild d[esp]", nullptr},
    {"fild q[esp]", nullptr},
    {"fistp d[esp]", nullptr},
    {"fistp q[esp]", nullptr},
    {"fist d[ebx]", nullptr},
    {"fst q[ebx]", nullptr},
    {"fst st2", "fst st(2)"},
    {"fldz", nullptr},
    {"fld1", nullptr},
    {"fchs", nullptr},
    {"fcompp", nullptr},
    {"fxch", "fxch st(1)"},
    {"fxch st2", "fxch st(2)"},
    {"fstsw ax", nullptr},
    {"fnstsw ax", nullptr},
    {"fnstsw w[ebx]", nullptr},
    {"finit", nullptr},
    {"fstcw w[esp]", nullptr},
    {"fldcw w[esp]", nullptr},
    {"fldcw [esp]", "fldcw WORD PTR [esp]"},
    {"fadd", "faddp st(1),st"},
    {"fmul", "fmulp st(1),st"},
    {"fsub", "fsubp st(1),st"},
    {"fsubr", "fsubrp st(1),st"},
    {"fdiv", "fdivp st(1),st"},
    {"fdivr", "fdivrp st(1),st"},
    {"faddp", "faddp st(1),st"},
    {"fmulp", "fmulp st(1),st"},
    {"fsubp", "fsubp st(1),st"},
    {"fsubrp", "fsubrp st(1),st"},
    {"fdivp", "fdivp st(1),st"},
    {"fdivrp", "fdivrp st(1),st"},
    {"fadd st0,st3", "fadd st,st(3)"},
    {"fadd st3,st0", "fadd st(3),st"},
    {"fsub st0,st1", "fsub st,st(1)"},
    {"fsubp st2,st0", "fsubp st(2),st"},
    {"fdiv d[ebx]", nullptr},
    {"fmul q[ebx]", nullptr},
    {"fcom", "fcom st(1)"},
    {"fcomp", "fcomp st(1)"},
    {"fcom q[ebx]", nullptr},
    {"fucom", "fucom st(1)"},
    {"fucomp", "fucomp st(1)"},
    {"fucompp", nullptr},
    {"fclex", nullptr},
    {"fnclex", nullptr},
    {"f2xm1", nullptr},
    {"fabs", nullptr},
    {"fcos", nullptr},
    {"fdecstp", nullptr},
    {"fincstp", nullptr},
    {"fldl2e", nullptr},
    {"fldl2t", nullptr},
    {"fldlg2", nullptr},
    {"fldln2", nullptr},
    {"fldpi", nullptr},
    {"fnop", nullptr},
    {"fpatan", nullptr},
    {"fprem", nullptr},
    {"fprem1", nullptr},
    {"fptan", nullptr},
    {"frndint", nullptr},
    {"fscale", nullptr},
    {"fsin", nullptr},
    {"fsincos", nullptr},
    {"fsqrt", nullptr},
    {"ftst", nullptr},
    {"fxam", nullptr},
    {"fxtract", nullptr},
    {"fyl2x", nullptr},
    {"fyl2xp1", nullptr},

    // Beyond the compiler's table: the encoder gives inline assembly the rest of the instruction set.
    {"cmovne eax,ecx", nullptr},
    {"sete al", nullptr},
    {"bswap eax", nullptr},
    {"lock xadd d[ebx],eax", nullptr},
    {"cpuid", nullptr},
    {"movd xmm0,eax", nullptr},
    {"addsd xmm0,q[ebx]", nullptr},
};

// Our sizes and addresses in GNU spelling: d[ becomes DWORD PTR [ and addr becomes offset.
std::string ToGas(std::string text) {
  // The search is by case, so `w[` and `d[` have an upper-case twin. The bracket belongs to each
  // size spelling, which keeps a register name such as `bl` or `dx` from matching.
  const struct {
    const char *ours, *gas;
  } kSpellings[] = {{"b[", "BYTE PTR ["},  {"w[", "WORD PTR ["}, {"d[", "DWORD PTR ["}, {"q[", "QWORD PTR ["},
                    {"t[", "TBYTE PTR ["}, {"W[", "WORD PTR ["}, {"D[", "DWORD PTR ["}, {"addr ", "offset "}};
  // The order of the entries does not matter: a GNU size ends in a blank and then the bracket, and
  // `offset ` holds no `addr `, so no replacement makes a new match for another entry.
  for (const auto& [ours, gas] : kSpellings) {
    // `mov eax,d[ebp-8]` has its match at 8 and becomes `mov eax,DWORD PTR [ebp-8]`; the search
    // goes on at 9, inside the new words, which cannot match. Starting one further also gets past
    // a match that was skipped, which would otherwise be found for ever.
    for (size_t at = text.find(ours); at != std::string::npos; at = text.find(ours, at + 1)) {
      // Only a size letter that stands alone: the "d" of "add" is no size.
      if (ours[0] != 'a' && at > 0 && std::isalnum(static_cast<unsigned char>(text[at - 1]))) continue;
      text.replace(at, std::string(ours).size(), gas);
    }
  }
  return text;
}

// What one row gave, kept as text so that a failed comparison prints hex digits and names that can
// be read.
struct Piece {
  std::string bytes;
  // The name stands in for the symbol's index, which has a meaning only within its own object. The
  // entries keep the order of the section's table, so a row with two, such as `mov d[ext],addr
  // other`, must have them in the same order on both sides.
  std::vector<std::string> relocations;  // "offset kind name", offsets from the row's start
};

// Cuts the code section at the row labels "row0", "row1", ...
std::map<int, Piece> Pieces(const object::Object& object) {
  // Keyed by number and not by label, because as text `row10` would sort before `row2`; in number
  // order the next entry is also the next row in the code.
  std::map<int, uint32_t> starts;
  int16_t text = 0;
  // COFF counts sections from 1, and a symbol's section field holds that number, hence the i + 1
  // here and the text - 1 below.
  for (size_t i = 0; i < object.sections.size(); ++i)
    if (object.sections[i].name == ".text") text = static_cast<int16_t>(i + 1);
  // Other symbols, such as `ext` or `loop1`, are passed over. The test for a digit also keeps
  // std::stoi from throwing on a name that has none after `row`.
  for (const auto& symbol : object.symbols)
    if (symbol.section == text && symbol.name.rfind("row", 0) == 0 && symbol.name.size() > 3 &&
        std::isdigit(static_cast<unsigned char>(symbol.name[3])))
      starts[std::stoi(symbol.name.substr(3))] = symbol.value;
  const object::Section& section = object.sections.at(text - 1);
  std::map<int, Piece> pieces;
  for (auto it = starts.begin(); it != starts.end(); ++it) {
    const auto next = std::next(it);
    // A row ends where the next one starts, and the last takes the rest of the section with
    // whatever padding is there.
    const uint32_t end = next == starts.end() ? static_cast<uint32_t>(section.data.size()) : next->second;
    // The entry is made even for a label with no bytes behind it, so a caller can tell an empty
    // row from a missing one.
    Piece& piece = pieces[it->first];
    for (uint32_t at = it->second; at < end; ++at) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02x ", section.data[at]);
      piece.bytes += hex;
    }
    // An entry belongs to the row that holds the first byte of its field, and its offset is
    // counted from that row's start: for `mov d[ext],0`, which is C7 05 and then the address, that
    // is 2 wherever the row lies in the section.
    for (const auto& relocation : section.relocations)
      if (relocation.offset >= it->second && relocation.offset < end)
        piece.relocations.push_back(std::to_string(relocation.offset - it->second) + " " +
                                    std::to_string(static_cast<int>(relocation.kind)) + " " +
                                    object.symbols.at(relocation.symbol).name);
  }
  return pieces;
}

// Both tools get the whole table as one listing with the same row labels; the two objects are then
// cut at those labels and compared piece by piece, so a difference is reported with the row that
// caused it.
TEST(AssemblerEncoding, MatchesGnuAs) {
#ifndef KOVA_GNU_AS
  // The macro is looked at when the test is compiled, and without it the run shows a skipped test
  // and not a passed one.
  GTEST_SKIP() << "GNU as for i686-w64-mingw32 is not installed";
#else
  // GNU as reads AT&T syntax unless told otherwise, and `noprefix` lets registers stand without a
  // percent sign. Our listing needs no section line, as code goes to .text by default.
  std::string ours, gas = ".intel_syntax noprefix\n.text\n";
  for (size_t i = 0; i < std::size(kRows); ++i) {
    ours += "row" + std::to_string(i) + ":\n" + kRows[i].ours + "\n";
    gas += "row" + std::to_string(i) + ":\n" + (kRows[i].gas ? std::string(kRows[i].gas) : ToGas(kRows[i].ours)) + "\n";
  }
  // GNU as pads the end of a section; ours does not. A last row that stays empty keeps that out of the table.
  ours += "row" + std::to_string(std::size(kRows)) + ":\n";
  gas += "row" + std::to_string(std::size(kRows)) + ":\n";

  const assembler::Result result = assembler::Assemble(ours);
  for (const auto& error : result.errors) ADD_FAILURE() << assembler::FormatDiagnostic(error, "table");
  ASSERT_TRUE(result.object);

  test::Scratch scratch;
  const std::string source = scratch.Write("table.s", gas);
  const std::string output = scratch.Path("table.o");
  const std::string command = std::string(KOVA_GNU_AS) + " -o '" + output + "' '" + source + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const auto bytes = base::ReadWholeFile(output);
  ASSERT_TRUE(bytes);
  // The reference goes through our own reader, so a mistake in ReadObject could show up here as a
  // difference in encoding or relocations.
  const object::ReadResult reference = object::ReadObject(*bytes);
  ASSERT_TRUE(reference.object) << reference.error;

  const auto mine = Pieces(*result.object), theirs = Pieces(*reference.object);
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const int row = static_cast<int>(i);
    ASSERT_TRUE(mine.count(row) && theirs.count(row)) << kRows[i].ours;
    EXPECT_EQ(mine.at(row).bytes, theirs.at(row).bytes) << kRows[i].ours;
    // The bytes alone would not show a wrong name: `mov eax,addr ext+8` is B8 08 00 00 00 for any
    // external name, with only the addend in the field.
    EXPECT_EQ(mine.at(row).relocations, theirs.at(row).relocations) << kRows[i].ours;
  }
#endif
}

// The other test takes our object straight from memory; this one writes it out as a file and lets
// GNU's reader judge it, with a section name too long for the eight bytes of a COFF header and
// labels with dots and percent signs.
TEST(AssemblerEncoding, ObjdumpReadsOurObjects) {
#ifndef KOVA_GNU_OBJDUMP
  GTEST_SKIP() << "GNU objdump for i686-w64-mingw32 is not installed";
#else
  const assembler::Result result = assembler::Assemble(
      ".code\nstart: call ext\njmp A.1\nA.1: push addr text\nret\n.const\ntext: db \"hi\",0\n"
      "data section 'globals$statics'\n%1%x.demo: dd text, ext\n");
  ASSERT_TRUE(result.object);
  test::Scratch scratch;
  const std::string path = scratch.Write("ours.obj", object::WriteObject(*result.object));
  const std::string log = scratch.Path("objdump.txt");
  // Standard output goes to the log first and the error output is joined to it after, so that
  // warnings land in the log too.
  const std::string command = std::string(KOVA_GNU_OBJDUMP) + " -x -dr '" + path + "' >'" + log + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const auto text = base::ReadWholeFile(log);
  ASSERT_TRUE(text);
  // objdump can warn and still return 0, so its text is searched as well. It also prints the
  // file's path, the symbols and the sections, so none of these may contain one of the words.
  for (const char* complaint : {"warning", "Warning", "error", "unknown", "bad"})
    EXPECT_EQ(text->find(complaint), std::string::npos) << *text;
  // DISP32 is its name for the relative field of `call ext`, dir32 for the absolute addresses in
  // the push and the dd.
  for (const char* name : {"start", "A.1", "text", "%1%x.demo", "globals$statics", "DISP32", "dir32"})
    EXPECT_NE(text->find(name), std::string::npos) << name;
#endif
}

}  // namespace
