/*
 * Checks the compiler's front end from raw source text to tokens. SplitSource cuts a text into
 * logical lines that remember where they came from. ParseLine then turns one line into lexemes and
 * a rebuilt text, entering the names it meets in a Unit. The fixture renders those lexemes as
 * short strings, so a whole line can be compared with one literal. Because the Unit keeps what
 * earlier lines entered, the order of ParseLine calls within a test matters. The last tests need
 * no Unit: they check name spelling and pin the keyword table to a fixed list.
 */
#include "compiler/frontend/tokenizer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "base/ascii.h"
#include "base/file.h"
#include "compiler/frontend/keyword_table.h"
#include "compiler/frontend/source_text.h"
#include "tests/compiler/memory_host.h"
#include "tests/harness/scratch.h"

namespace kova {
namespace {

// GoogleTest builds a new fixture for each test, so functions, labels and types entered by one
// test are unknown to the next. Within a test they pile up in `unit`, and a later line is read in
// the light of the earlier ones.
class Tokenizer : public testing::Test {
 protected:
  // Opens a function before any test line is read, so the names in those lines belong to Main. The
  // test with a second FUNCTION line relies on this.
  Tokenizer() { ParseLine(unit, "FUNCTION Main ()"); }

  // Keywords as they are spelt, and names behind a letter for their kind.
  std::string Show(Token token) const {
    // Functions, labels and types are looked up in tables of their own, so they must be handled
    // before the default branch, which indexes `symbols`.
    switch (token.kind()) {
      case TokenKind::Function:
        return "f:" + unit.functions[token].name;
      case TokenKind::Label:
        return unit.labels[token].labelName;
      case TokenKind::TypeName:
        return "t:" + unit.types[TypeTable::TypeOf(token)].name;
      case TokenKind::RawText:
        return "raw";
      default:
        // A token that is no symbol has no entry in `symbols`; its text comes from the keyword
        // table instead.
        if (!token.IsSymbol()) return std::string(KeywordText(token.keyword()));
        // The kind's number picks the letter: kind 1 gives 'v', so x shows as "v:x", and kind 11
        // gives 'h'. The string covers kinds 0 to 12, and a '?' in the output means a kind that
        // has no letter here. A new or renumbered symbol kind needs this string changed with it.
        return Text("mvalc???n??hs"[static_cast<int>(token.kind())], ':', unit.symbols[token].name);
    }
  }

  // Parses for real, so a call also enters the line's names in `unit`. Show can look a token up
  // only because ParseLine has filled the tables by then.
  std::string Tokens(std::string_view text) {
    std::string shown;
    for (const Lexeme& lexeme : ParseLine(unit, text).lexemes)
      Append(shown, shown.empty() ? "" : " ", Show(lexeme.token));
    return shown;
  }

  // Must stay above `unit`: members are initialised in the order they are declared, and `unit` is
  // built from the host.
  MemoryHost host;
  Unit unit{host};
};

// Blanks and position decide much here. In "a!=b" the '!' sticks to the name and shows as "a.sgl",
// followed by '=', while "a != b" holds the operator. "top:" in the first column is a label, but
// the indented " top:" is a variable. "1E5" splits into 1 and a name E5, since a capital E starts
// no exponent.
TEST_F(Tokenizer, ClassesEachWordByWhatSurroundsIt) {
  const struct {
    // `tokens` is what Tokens gives for `line`: lexemes parted by one blank, however the source
    // was spaced.
    const char *line, *tokens;
  } cases[] = {
      {"a=b[1]+F (x) ' no token", "v:a = a:b [ l:1 ] + f:F ( v:x )"},
      {"a!=b : a != b : a&b", "v:a.sgl = v:b : v:a != v:b : v:a& v:b"},
      {"a!<=b><c>>>d{{1}}", "v:a.sgl <= v:b <> v:c >>> v:d {{ l:1 } }"},
      {"a !<= b !<> c !>= d", "v:a !<= v:b !<> v:c !>= v:d"},
      {"print PRINT LEFT$ LEFT STRING STRING$", "v:print PRINT LEFT$ v:LEFT STRING STRING$"},
      {"x = 1E5 + .5.r ...", "v:x = l:1 v:E5 + l:.5 m:.r ..."},
      {"$a $$b $c$ $$TRUE #s ##e $ #", "c:$a s:$$b c:$c$ s:$$TRUE v:#s v:##e $ #"},
      {"top: GOTO top : GOSUB s : x = GOADDRESS (top)",
       "%g%top%1 GOTO %g%top%1 : GOSUB %s%s%1 : v:x = GOADDRESS ( %g%top%1 )"},
      {" top: p.x.y [2]", "v:top : v:p m:.x n:.y [ l:2 ]"},
      {R"(c = 'x' + '\'' + ''' 'rest)", R"(v:c = h:'x' + h:'\'' + h:''')"},
      {R"(s$ = "a\"b" "" "open\)", R"(v:s$ = l:"a\"b" s:"" l:"open\")"},
      {"FUNCADDR f (KLONG)", "FUNCADDR v:f ( KLONG )"},
      {"@f (1) + #g (2)", "@ v:f ( l:1 ) + v:#g ( l:2 )"},
      {"TYPE Pair : Pair p : Pair# DCOMPLEX", "TYPE t:Pair : t:Pair v:p : v:Pair# t:DCOMPLEX"},
      {"  ASM mov eax,'x' ; y", "ASM raw"},
      {"9e9x = \xEF\xBB\xBFy", "v:x = v:y"},
  };
  // The rows share one unit and run in order, so a row sees the names of those above it. The line
  // is printed on failure because the rows have no names.
  for (const auto& [line, tokens] : cases) EXPECT_EQ(Tokens(line), tokens) << line;
}

// Whole numbers go by size: 65535 is UShort, 65536 is SLong, and 3000000000, past the signed
// 32-bit range, is Giant. Fractions go by exactness and range: 0.5 is exact in binary and stays
// Single, 0.1 is not and becomes Double, and 2e308 exceeds a double's largest value. A suffix sets
// the type whatever the value, so "1$$" is Giant.
TEST_F(Tokenizer, GivesALiteralTheNarrowestTypeThatHoldsIt) {
  const struct {
    const char* text;
    Type type;
  } cases[] = {{"65535", Type::UShort},     {"65536", Type::SLong},       {"0x10000", Type::KLong},
               {"3000000000", Type::Giant}, {"1@", Type::SLong},          {"1@@", Type::UShort},
               {"1&&", Type::ULong},        {"1$$", Type::Giant},         {"0.5", Type::Single},
               {"0.1", Type::Double},       {"0.0", Type::Double},        {"1e39", Type::Double},
               {"2e308", Type::LongDouble}, {"1e-400", Type::LongDouble}, {"1.5##", Type::LongDouble}};
  for (const auto& [text, type] : cases) {
    // The leading blank keeps the number out of the first column, where digits are taken as a line
    // number and give no lexeme, as the "9e9x" row above shows.
    const Line line = ParseLine(unit, Text(' ', text));
    // Must be an ASSERT: with no lexeme, the index in the next check would read past the end.
    ASSERT_EQ(line.lexemes.size(), 1u) << text;
    EXPECT_EQ(line.lexemes[0].token.type(), type) << text;
  }
}

TEST_F(Tokenizer, AFunctionsNamesAreItsOwnHoweverItsLineIsSpaced) {
  // Taken while Main is still the current function; it has to come before the next FUNCTION line.
  const Token first = ParseLine(unit, "x").lexemes[0].token;
  // The tab and the run of blanks check that a new function is noticed whatever the spacing. If it
  // were missed, x would get the same token again.
  ParseLine(unit, "\t FUNCTION     Other ()");
  EXPECT_NE(ParseLine(unit, "x").lexemes[0].token, first);
}

// The rebuilt text keeps tabs and blanks but is not a plain copy: "><" becomes "<>", the line
// number 7 is padded to 007, an open string is closed, a run of 200 blanks shrinks to 127, and
// control or non-ASCII bytes outside strings vanish.
TEST_F(Tokenizer, RebuildsALineAsItWasUnderstood) {
  const struct {
    // A std::string and not a char pointer, because the last row holds a zero byte in its middle
    // and needs its explicit length of 7.
    std::string line, text;
  } cases[] = {{"\t\tx! =  1\t' note  ", "\t\tx! =  1\t' note"},
               {"a><b", "a<>b"},
               {"7  PRINT \"open", "007PRINT \"open\""},
               {"a" + std::string(200, ' ') + "b", "a" + std::string(127, ' ') + "b"},
               {std::string("a\x01\xE9+b\0c", 7), "a+bc"}};
  for (const auto& [line, text] : cases) EXPECT_EQ(ParseLine(unit, line).text, text);
}

// The rebuilt text need not equal the source, but parsing it must give the same tokens. The names
// of all the programs gather in the fixture's one unit.
TEST_F(Tokenizer, EveryTestProgramSurvivesBeingRebuiltFromItsTokens) {
  int programs = 0;
  std::vector<std::filesystem::path> sources = {test::SourcePath("tests/compiler/sources/spellings.k")};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(test::SourcePath("tests/programs"))) {
    if (entry.path().extension() == ".k") sources.push_back(entry.path());
  }
  for (const std::filesystem::path& path : sources) {
    ++programs;
    // An unreadable file makes value() throw, which fails the test instead of passing over the
    // file.
    const std::string source = base::ReadWholeFile(path).value();
    for (const SourceLine& sourceLine : SplitSource(source, {}, false)) {
      // This first parse enters the line's names, so both parses in the comparison below meet
      // tables that already know them.
      const Line line = ParseLine(unit, sourceLine.text);
      EXPECT_EQ(Tokens(line.text), Tokens(sourceLine.text)) << path;
      for (const auto& [token, column] : line.lexemes) {
        if (token.keyword() == Keyword::None) continue;
        // `column` counts in the rebuilt text, not in the source. For "a><b" the text is "a<>b",
        // and the operator's column 1 leads to "<>b", which starts with the keyword's own
        // spelling.
        EXPECT_TRUE(line.text.substr(column).starts_with(KeywordText(token.keyword()))) << line.text;
      }
    }
  }
  EXPECT_GT(programs, 0);
}

TEST_F(Tokenizer, TakesAnyBytesAndAnyLength) {
  // The fixed seed makes the same noise on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string noise(50'000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  // One line of 300,005 characters, with no line break to divide it: a long run of operators, then
  // a long run of quotes that could open a comment or a character.
  const std::string longest = "x = 1" + std::string(200'000, '+') + std::string(100'000, '\'');
  for (const std::string& text : {noise, longest, std::string(70'000, '\t'), std::string("a\0b = \"\\", 7)}) {
    const std::vector<SourceLine> lines = SplitSource(text, {}, true);
    EXPECT_FALSE(lines.empty());
    // The result is not compared. What counts is that ParseLine returns, since an exception here
    // would fail the test.
    for (const SourceLine& line : lines) ParseLine(unit, line.text);
  }
  // Past 65,535 names a table is full, and the line says so instead of giving a token that names another entry.
  std::string names;
  // Adds "v0 v1 v2 " and so on: 70,000 different names on a single line, more than a table can
  // hold.
  for (int i = 0; i < 70'000; ++i) Append(names, 'v', i, ' ');
  // Kept as the last step, because it leaves the unit with a full table.
  EXPECT_THROW(ParseLine(unit, names), CompileError);
}

// IMPORT "a" is answered by a.dec, which imports b, whose LIBRARY line names a again. A reader
// that did not remember what it had begun would go round in circles or list a twice.
TEST_F(Tokenizer, ReadsEachImportedLibraryOnceThoughTheyImportEachOther) {
  host.files["a.dec"] = "IMPORT \"b\"\nTYPE First\n  SLONG .x\nEND TYPE\n";
  host.files["b.dec"] = "  LIBRARY \"a.dll\"\nPACKED Second\nEND TYPE\n";
  const Line line = ParseLine(unit, "IMPORT \"a\" ' and so b");
  // The two lexemes are IMPORT and its string; the comment after them gives none.
  EXPECT_EQ(line.lexemes.size(), 2u);
  EXPECT_EQ(unit.importList.imports.size(), 2u);
  EXPECT_TRUE(unit.types.Find("First"));
  EXPECT_TRUE(unit.types.Find("Second"));
  // Types declared in either file now class words in the importing unit: First and Second show as
  // "t:", not "v:".
  EXPECT_EQ(Tokens("First f : Second s"), "t:First v:f : t:Second v:s");
}

TEST(SourceText, JoinsContinuedLinesAndKeepsTheirNumbers) {
  std::string shown;
  for (const SourceLine& line : SplitSource("a = 1 + _ ' one\r\n 2  ' two\nb_\n\"' _\"\nlast _", {}, false)) {
    // The '|' after each line makes trailing blanks visible, as in "last |".
    Append(shown, line.origin.line, ':', line.text, '|');
  }
  EXPECT_EQ(shown, "1:' a = 1 + _' one|2:a = 1 +  2' two|3:b_|4:\"' _\"|5:' last _|5:last |");
}

TEST(SourceText, FollowsTheLineMarksOfM4) {
  const std::string_view text = "#line 1 \"a b.k\"\nx _\n#line 7\ny\n#lineCount = 1\n#line 2 \"c\"\nz\n";
  std::string shown;
  for (const SourceLine& line : SplitSource(text, {}, true)) {
    Append(shown, line.origin.file, line.origin.line, ':', line.text, '|');
  }
  EXPECT_EQ(shown, "a b.k1:' x _|a b.k7:x y|a b.k8:#lineCount = 1|c2:z|");
}

}  // namespace
}  // namespace kova

namespace kova {
namespace {

// A type suffix becomes '%' and the type's name, but a single '$', a digit or ".sgl" stays, and so
// does "@" with no name before it. Undecorating takes off one leading underscore and the last '@'
// with its digits: "_a@b@12" gives "a@b", and "__x" keeps one underscore.
TEST(Names, SpellSuffixesAndDecorationsAsTheLinkerSeesThem) {
  const struct {
    const char *name, *canonical;
  } suffixes[] = {{"Foo@@", "Foo%UBYTE"}, {"Foo~", "Foo%KLONG"}, {"Foo$$", "Foo%GIANT"},   {"Foo##", "Foo%LONGDOUBLE"},
                  {"Foo$", "Foo$"},       {"Foo2", "Foo2"},      {"Half.sgl", "Half.sgl"}, {"@", "@"}};
  for (const auto& [name, canonical] : suffixes) EXPECT_EQ(CanonicalSuffixName(name), canonical) << name;

  const struct {
    const char *name, *plain;
  } decorated[] = {{"_Foo@8", "Foo"}, {"Name", "Name"}, {"_a@b@12", "a@b"}, {"__x", "_x"}};
  for (const auto& [name, plain] : decorated) EXPECT_EQ(UndecorateName(name), plain) << name;
}

}  // namespace
}  // namespace kova

namespace kova {
namespace {

// The reserved words in their order, with the kind and the info byte of their tokens, as the ALL statement lists them.
constexpr struct {
  // Not unique: "&", "+" and "-" occur with more than one kind, and "~" even twice with the same
  // one. The row's position is what tells such keywords apart, so a row put in the middle
  // renumbers those after it.
  std::string_view text;
  int kind, info;
} kRegistered[] = {{"ABS", 14, 0x31},         {"ALL", 13, 0x00},
                   {"AND", 22, 0x36},         {"ANY", 13, 0x10},
                   {"ASC", 14, 0x48},         {"ASM", 13, 0x00},
                   {"ATTACH", 13, 0x00},      {"AUTO", 13, 0x00},
                   {"AUTOX", 13, 0x20},       {"BIN$", 14, 0x53},
                   {"BINB$", 14, 0x53},       {"BITFIELD", 14, 0x45},
                   {"CASE", 13, 0x00},        {"CEIL", 14, 0x31},
                   {"CFUNCTION", 13, 0x00},   {"CHR$", 14, 0x53},
                   {"CJUST$", 14, 0x53},      {"CLOSE", 14, 0x28},
                   {"CLR", 14, 0x68},         {"CODE", 13, 0x00},
                   {"CONSOLE", 13, 0x00},     {"CSIZE", 14, 0x28},
                   {"CSIZE$", 14, 0x33},      {"CSTRING$", 14, 0x33},
                   {"DATA", 13, 0x00},        {"DEC", 13, 0x00},
                   {"DECLARE", 13, 0x00},     {"DHIGH", 14, 0x28},
                   {"DIM", 13, 0x00},         {"DLOW", 14, 0x28},
                   {"DMAKE", 14, 0x4E},       {"DO", 13, 0x00},
                   {"DOUBLE", 15, 0x2E},      {"DOUBLEAT", 15, 0x4E},
                   {"ELSE", 13, 0x00},        {"END", 13, 0x00},
                   {"ENDIF", 13, 0x00},       {"EOF", 14, 0x28},
                   {"ERROR", 14, 0x28},       {"ERROR$", 14, 0x33},
                   {"EXIT", 13, 0x00},        {"EXPLICIT", 13, 0x00},
                   {"EXPORT", 13, 0x00},      {"EXTERNAL", 13, 0x80},
                   {"EXTS", 14, 0x66},        {"EXTU", 14, 0x68},
                   {"FALSE", 13, 0x00},       {"FIX", 14, 0x31},
                   {"FOR", 13, 0x00},         {"FORMAT$", 14, 0x53},
                   {"FUNCADDR", 15, 0x2B},    {"FUNCADDRAT", 15, 0x4B},
                   {"FUNCADDRESS", 14, 0x2B}, {"FUNCTION", 13, 0x00},
                   {"GHIGH", 14, 0x28},       {"GIANT", 15, 0x2C},
                   {"GIANTAT", 15, 0x2C},     {"GLOW", 14, 0x28},
                   {"GMAKE", 14, 0x4C},       {"GOADDR", 15, 0x29},
                   {"GOADDRAT", 15, 0x49},    {"GOADDRESS", 14, 0x29},
                   {"GOSUB", 13, 0x00},       {"GOTO", 13, 0x00},
                   {"HEX$", 14, 0x53},        {"HEXX$", 14, 0x53},
                   {"HIGH0", 14, 0x28},       {"HIGH1", 14, 0x28},
                   {"IF", 13, 0x00},          {"IFF", 13, 0x00},
                   {"IFT", 13, 0x00},         {"IFZ", 13, 0x00},
                   {"IMPORT", 13, 0x00},      {"INC", 13, 0x00},
                   {"INCHR", 14, 0x68},       {"INCHRI", 14, 0x68},
                   {"INFILE$", 14, 0x33},     {"INLINE$", 14, 0x33},
                   {"INSTR", 14, 0x68},       {"INSTRI", 14, 0x68},
                   {"INT", 14, 0x31},         {"INTERNAL", 13, 0x00},
                   {"KLONG", 15, 0x28},       {"KLONGAT", 15, 0x48},
                   {"KMAKE", 14, 0x28},       {"LCASE$", 14, 0x33},
                   {"LCLIP$", 14, 0x53},      {"LEFT$", 14, 0x53},
                   {"LEN", 14, 0x28},         {"LIBRARY", 15, 0x28},
                   {"LJUST$", 14, 0x53},      {"LOF", 14, 0x28},
                   {"LONGDOUBLE", 15, 0x2F},  {"LONGDOUBLEAT", 15, 0x4F},
                   {"LOOP", 13, 0x00},        {"LTRIM$", 14, 0x33},
                   {"MAKE", 14, 0x68},        {"MAKEFILE", 13, 0x33},
                   {"MAX", 14, 0x51},         {"MID$", 14, 0x73},
                   {"MIN", 14, 0x51},         {"MOD", 22, 0x68},
                   {"NEXT", 13, 0x00},        {"NOT", 23, 0xAB},
                   {"NULL$", 14, 0x33},       {"OCT$", 14, 0x53},
                   {"OCTO$", 14, 0x53},       {"OPEN", 14, 0x48},
                   {"OR", 22, 0x35},          {"PACKED", 13, 0x00},
                   {"POF", 14, 0x28},         {"PRINT", 13, 0x00},
                   {"PROGRAM", 13, 0x00},     {"PROGRAM$", 14, 0x33},
                   {"QUIT", 14, 0x28},        {"RCLIP$", 14, 0x53},
                   {"READ", 13, 0x00},        {"REDIM", 13, 0x00},
                   {"RETURN", 13, 0x00},      {"RIGHT$", 14, 0x53},
                   {"RINCHR", 14, 0x68},      {"RINCHRI", 14, 0x68},
                   {"RINSTR", 14, 0x68},      {"RINSTRI", 14, 0x68},
                   {"RJUST$", 14, 0x53},      {"ROTATEL", 14, 0x48},
                   {"ROTATER", 14, 0x48},     {"ROUND", 14, 0x31},
                   {"ROUNDNE", 14, 0x31},     {"RTRIM$", 14, 0x33},
                   {"SBYTE", 15, 0x22},       {"SBYTEAT", 15, 0x42},
                   {"SEEK", 14, 0x48},        {"SELECT", 13, 0x00},
                   {"SET", 14, 0x68},         {"SFUNCTION", 13, 0x00},
                   {"SGN", 14, 0x26},         {"SHARED", 13, 0x60},
                   {"SHELL", 14, 0x28},       {"SIGN", 14, 0x26},
                   {"SIGNED$", 14, 0x33},     {"SINGLE", 15, 0x2D},
                   {"SINGLEAT", 15, 0x4D},    {"SIZE", 14, 0x28},
                   {"SLONG", 15, 0x26},       {"SLONGAT", 15, 0x46},
                   {"SMAKE", 14, 0x2D},       {"SPACE$", 14, 0x33},
                   {"SSHORT", 15, 0x24},      {"SSHORTAT", 15, 0x44},
                   {"STATIC", 13, 0x40},      {"STEP", 13, 0x00},
                   {"STOP", 13, 0x00},        {"STR$", 14, 0x33},
                   {"STRING", 15, 0x33},      {"STRING$", 14, 0x33},
                   {"STUFF$", 14, 0x93},      {"SUB", 13, 0x00},
                   {"SUBADDR", 15, 0x2A},     {"SUBADDRAT", 15, 0x4A},
                   {"SUBADDRESS", 14, 0x2A},  {"SWAP", 13, 0x00},
                   {"TAB", 14, 0x33},         {"THEN", 13, 0x00},
                   {"TO", 13, 0x00},          {"TRIM$", 14, 0x33},
                   {"TRUE", 13, 0x00},        {"TYPE", 15, 0x28},
                   {"UBOUND", 14, 0x28},      {"UBYTE", 15, 0x23},
                   {"UBYTEAT", 15, 0x43},     {"UCASE$", 14, 0x33},
                   {"ULONG", 15, 0x27},       {"ULONGAT", 15, 0x47},
                   {"UNION", 13, 0x00},       {"UNTIL", 13, 0x00},
                   {"USHORT", 15, 0x25},      {"USHORTAT", 15, 0x45},
                   {"VERSION", 13, 0x00},     {"VERSION$", 14, 0x33},
                   {"VOID", 13, 0x01},        {"WHILE", 13, 0x00},
                   {"WRITE", 13, 0x00},       {"XOR", 22, 0x35},
                   {"~", 23, 0xAB},           {"~", 23, 0xAB},
                   {"&", 22, 0x36},           {"^", 22, 0x35},
                   {"|", 22, 0x35},           {"!!", 23, 0x9B},
                   {"!", 23, 0x9B},           {"&&", 22, 0x12},
                   {"^^", 22, 0x11},          {"||", 22, 0x11},
                   {"==", 22, 0x23},          {"=", 22, 0x23},
                   {"<", 22, 0x24},           {">", 22, 0x24},
                   {"<>", 22, 0x23},          {"<=", 22, 0x24},
                   {">=", 22, 0x24},          {"!=", 22, 0x23},
                   {"!<>", 22, 0x23},         {"!<", 22, 0x24},
                   {"!>", 22, 0x24},          {"!<=", 22, 0x24},
                   {"!>=", 22, 0x24},         {">>", 22, 0x7A},
                   {"<<", 22, 0x7A},          {">>>", 22, 0x7A},
                   {"<<<", 22, 0x7A},         {"-", 22, 0x47},
                   {"+", 22, 0x57},           {"\\", 22, 0x68},
                   {"*", 22, 0x48},           {"/", 22, 0x48},
                   {"**", 22, 0x49},          {"+", 23, 0x8B},
                   {"-", 23, 0x8B},           {"&", 24, 0xBB},
                   {"&&", 24, 0xBB},          {"", 24, 0xBB},
                   {"(", 20, 0x00},           {")", 21, 0x00},
                   {",", 18, 0x00},           {";", 18, 0x00},
                   {":", 19, 0x00},           {"%", 26, 0x00},
                   {"!", 26, 0x00},           {"@", 26, 0x00},
                   {"#", 26, 0x00},           {"$", 26, 0x00},
                   {"\"", 26, 0x00},          {".", 26, 0x00},
                   {"[", 20, 0x00},           {"]", 21, 0x00},
                   {"{", 20, 0x00},           {"}", 21, 0x00},
                   {"{{", 20, 0x00},          {"_", 26, 0x00},
                   {"?", 26, 0x00},           {"`", 26, 0x00},
                   {"\x7F", 26, 0x00},        {"...", 26, 0x11},
                   {"::", 22, 0x23}};

TEST(Keywords, HaveTheirRegisteredOrderKindsAndInfo) {
  // Stops the test when the counts differ, since the loop runs to kKeywordCount and would
  // otherwise read past the end of a shorter list.
  ASSERT_EQ(std::size(kRegistered), static_cast<size_t>(kKeywordCount));
  for (int index = 0; index < kKeywordCount; ++index) {
    const auto& [text, kind, info] = kRegistered[index];
    const auto keyword = static_cast<Keyword>(index);
    EXPECT_EQ(KeywordText(keyword), text) << index;
    // The kind sits from bit 24 up, the info byte in bits 16 to 23 and the position in the low 16
    // bits. AND is row 2 with kind 22 and info 0x36, which gives 0x16360002.
    EXPECT_EQ(KeywordToken(keyword).word(), static_cast<uint32_t>(kind << 24 | info << 16 | index)) << text;
  }
}

}  // namespace
}  // namespace kova
