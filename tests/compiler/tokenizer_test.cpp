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

class Tokenizer : public testing::Test {
 protected:
  Tokenizer() { ParseLine(unit, "FUNCTION Main ()"); }

  // Keywords as they are spelt, and names behind a letter for their kind.
  std::string Show(Token token) const {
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
        if (!token.IsSymbol()) return std::string(KeywordText(token.keyword()));
        return Text("mvalc???n??hs"[static_cast<int>(token.kind())], ':', unit.symbols[token].name);
    }
  }

  std::string Tokens(std::string_view text) {
    std::string shown;
    for (const Lexeme& lexeme : ParseLine(unit, text).lexemes)
      Append(shown, shown.empty() ? "" : " ", Show(lexeme.token));
    return shown;
  }

  MemoryHost host;
  Unit unit{host};
};

TEST_F(Tokenizer, ClassesEachWordByWhatSurroundsIt) {
  const struct {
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
  for (const auto& [line, tokens] : cases) EXPECT_EQ(Tokens(line), tokens) << line;
}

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
    const Line line = ParseLine(unit, Text(' ', text));
    ASSERT_EQ(line.lexemes.size(), 1u) << text;
    EXPECT_EQ(line.lexemes[0].token.type(), type) << text;
  }
}

TEST_F(Tokenizer, AFunctionsNamesAreItsOwnHoweverItsLineIsSpaced) {
  const Token first = ParseLine(unit, "x").lexemes[0].token;
  ParseLine(unit, "\t FUNCTION     Other ()");
  EXPECT_NE(ParseLine(unit, "x").lexemes[0].token, first);
}

TEST_F(Tokenizer, RebuildsALineAsItWasUnderstood) {
  const struct {
    std::string line, text;
  } cases[] = {{"\t\tx! =  1\t' note  ", "\t\tx! =  1\t' note"},
               {"a><b", "a<>b"},
               {"7  PRINT \"open", "007PRINT \"open\""},
               {"a" + std::string(200, ' ') + "b", "a" + std::string(127, ' ') + "b"},
               {std::string("a\x01\xE9+b\0c", 7), "a+b"}};
  for (const auto& [line, text] : cases) EXPECT_EQ(ParseLine(unit, line).text, text);
}

TEST_F(Tokenizer, EveryTestProgramSurvivesBeingRebuiltFromItsTokens) {
  int programs = 0;
  std::vector<std::filesystem::path> sources = {test::SourcePath("tests/compiler/sources/spellings.k")};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(test::SourcePath("tests/programs"))) {
    if (entry.path().extension() == ".k") sources.push_back(entry.path());
  }
  for (const std::filesystem::path& path : sources) {
    ++programs;
    const std::string source = base::ReadWholeFile(path).value();
    for (const SourceLine& sourceLine : SplitSource(source, {}, false)) {
      const Line line = ParseLine(unit, sourceLine.text);
      EXPECT_EQ(Tokens(line.text), Tokens(sourceLine.text)) << path;
      for (const auto& [token, column] : line.lexemes) {
        if (token.keyword() == Keyword::None) continue;
        EXPECT_TRUE(line.text.substr(column).starts_with(KeywordText(token.keyword()))) << line.text;
      }
    }
  }
  EXPECT_GT(programs, 0);
}

TEST_F(Tokenizer, TakesAnyBytesAndAnyLength) {
  std::mt19937 random(7);
  std::string noise(50'000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const std::string longest = "x = 1" + std::string(200'000, '+') + std::string(100'000, '\'');
  for (const std::string& text : {noise, longest, std::string(70'000, '\t'), std::string("a\0b = \"\\", 7)}) {
    const std::vector<SourceLine> lines = SplitSource(text, {}, true);
    EXPECT_FALSE(lines.empty());
    for (const SourceLine& line : lines) ParseLine(unit, line.text);
  }
  // Past 65,535 names a table is full, and the line says so instead of giving a token that names another entry.
  std::string names;
  for (int i = 0; i < 70'000; ++i) Append(names, 'v', i, ' ');
  EXPECT_THROW(ParseLine(unit, names), CompileError);
}

TEST_F(Tokenizer, ReadsEachImportedLibraryOnceThoughTheyImportEachOther) {
  host.files["a.dec"] = "IMPORT \"b\"\nTYPE First\n  SLONG .x\nEND TYPE\n";
  host.files["b.dec"] = "  LIBRARY \"a.dll\"\nPACKED Second\nEND TYPE\n";
  const Line line = ParseLine(unit, "IMPORT \"a\" ' and so b");
  EXPECT_EQ(line.lexemes.size(), 2u);
  EXPECT_EQ(unit.importList.imports.size(), 2u);
  EXPECT_TRUE(unit.types.Find("First"));
  EXPECT_TRUE(unit.types.Find("Second"));
  EXPECT_EQ(Tokens("First f : Second s"), "t:First v:f : t:Second v:s");
}

TEST(SourceText, JoinsContinuedLinesAndKeepsTheirNumbers) {
  std::string shown;
  for (const SourceLine& line : SplitSource("a = 1 + _ ' one\r\n 2  ' two\nb_\n\"' _\"\nlast _", {}, false)) {
    Append(shown, line.origin.line, ':', line.text, '|');
  }
  EXPECT_EQ(shown, "1:' a = 1 + _' one|2:a = 1 +  2' two|3:b_|4:\"' _\"|5:' last _|6:last |");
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
