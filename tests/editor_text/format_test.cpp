// Format Text, on single lines and on blocks.

#include <gtest/gtest.h>

#include "editor/text/format_text.h"
#include "editor/text/source_line.h"

namespace quade {
namespace {

struct Case {
  std::string_view text, formatted;
};

void ExpectFormatting(std::initializer_list<Case> cases) {
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(FormatText(text), expected) << text;
    // Formatting the expected text again must change nothing, so each expectation has to be a
    // final form itself.
    EXPECT_EQ(FormatText(expected), expected) << "again: " << text;
  }
}

TEST(StripComment, KnowsLiterals) {
  // At the start of a line a quote begins a comment even if it looks like a literal, so 'x' = 1 is
  // a comment as a whole. Further on, 'x' is a literal and the next quote begins the comment. An
  // open string takes the rest of the line, quotes included.
  const struct {
    std::string_view line, comment;
  } cases[] = {{"'x' = 1", "'x' = 1"}, {"c = 'x' 'y", "'y"},         {R"(c = '\'' '\' z)", R"('\' z)"},
               {"x '", "'"},           {R"(s$ = "\\\"'" 'c)", "'c"}, {"c = '\"' 'd", "'d"},
               {"s$ = \"open 'e", ""}};
  for (const auto& [line, comment] : cases) EXPECT_EQ(StripComment(line).comment, comment) << line;
}

// A minus sign stays at a number where a value is expected, as in x = -1, but is set apart from a
// name, as in y = - z. Negated comparisons are rewritten only where the "!" is no part of the name
// before it.
TEST(FormatText, SpacesOperators) {
  ExpectFormatting({
      {"a=b+c", "a = b + c"},
      {"x=-1:y=-z:w=a-1", "x = -1 : y = - z : w = a - 1"},
      {"f( a,-1 ,(-b))", "f (a, -1, (-b))"},
      {"RETURN - 1", "RETURN -1"},
      {"IF a<>b&&c<=d||e THEN x=a**b<<<2\\3/4^^5", "IF a <> b&&c <= d || e THEN x = a ** b <<< 2 \\ 3 / 4 ^^ 5"},
      {"IF a != b AND a !< b OR a[0]!<=b OR p.x!>=b OR $$N!>b",
       "IF a <> b AND a >= b OR a[0] > b OR p.x < b OR $$N <= b"},
      {"x=~ y+! (z)+(! w)", "x = ~y + !(z) + (!w)"},
      {"a[ i+1 ]=b{ 3,4 }+&c[].d", "a[i + 1] = b{3, 4} + &c[].d"},
      {"PRINT\"a  b\";f(\"c\",& \"d\")+'e'", "PRINT \"a  b\"; f (\"c\", &\"d\") + 'e'"},
      {"x=[ i ]", "x = [i]"},
  });
}

// In x!=y the "!" belongs to the name, so the result is x! = y and not <>. The sign in 1.5d+3 is
// part of an exponent, while 0x1e is a whole hexadecimal number and the minus behind it subtracts.
// ASM lines and lines that begin with a number stay as they are.
TEST(FormatText, NeverSplitsOrJoinsATokenOfTheCompiler) {
  ExpectFormatting({
      {"x=0.5e-3+1.5d+3-a[1e-0]-0x1e-3", "x = 0.5e-3 + 1.5d+3 - a[1e-0] - 0x1e - 3"},
      {"x!=y", "x! = y"},
      {"IF a!<b![2] THEN x~=1!", "IF a! < b![2] THEN x~ = 1!"},
      {"IF !a OR b! OR !!c THEN d", "IF !a OR b! OR !!c THEN d"},
      {"x=a !<> b+a><b", "x = a !<> b + a >< b"},
      {"x=a < = b+1 2+c{ {d}}+e{{1}}", "x = a < = b + 1 2 + c{ {d}} + e{{1}}"},
      {"again:x=1", "again: x = 1"},
      {"ASM  mov eax,[ebp-4] ;>peep", "ASM  mov eax,[ebp-4] ;>peep"},
      {"x=f( _\n'a',b+_", "x = f ( _\n' a',b+_"},
      {"x=f( _\n  'a',b+_", "x = f ( _\n\t'a', b +_"},
      {"DO\n100 x=1\nLOOP", "DO\n100 x=1\nLOOP"},
  });
}

TEST(FormatText, KeepsTheBytesOfLiteralsAndComments) {
  ExpectFormatting({
      {"s$=\"a\tb\"+'\t' 'caf\xE9", "s$ = \"a\tb\" + '\t'\t\t'caf\xE9"},
      {R"(s$="\\\"a=b"+'"'+"'=")", R"(s$ = "\\\"a=b" + '"' + "'=")"},
      {"s$=\"open  a=b \xE9", "s$ = \"open  a=b \xE9"},
      {"caf\xE9=1", "caf\xE9 = 1"},
  });
}

TEST(FormatText, KeepsEveryLineEndAsItWas) {
  ExpectFormatting({
      {"a=1\nb=2\n", "a = 1\nb = 2\n"},
      {"a=1\r\nb=2\r\n\r\n", "a = 1\r\nb = 2\r\n\r\n"},
      {"a=1\rb=2", "a = 1\rb = 2"},
  });
}

// ELSE IF opens a second block inside the ELSE, so its body stands one level deeper and both END
// IF and ENDIF are needed to close it. A SUB or FUNCTION line goes back to the margin even if the
// function above has no end.
TEST(FormatText, IndentsByKeywords) {
  ExpectFormatting({
      {"  FUNCTION F ()\r\n'note\n \t\nIF a THEN\rb\nELSE IF c THEN\nd\nEND IF\nENDIF\n top: 'here\nEND FUNCTION\n",
       "FUNCTION F ()\r\n\t' note\n \t\n\tIF a THEN\r\t\tb\n\tELSE IF c THEN\n\t\t\td\n\t\tEND IF\n\tENDIF\n"
       "top:\t\t'here\nEND FUNCTION\n"},
      {"SELECT CASE x\nCASE 1\na\nCASE ELSE\nb\nEND SELECT\nc",
       "SELECT CASE x\n\tCASE 1\n\t\ta\n\tCASE ELSE\n\t\tb\nEND SELECT\nc"},
      {"FOR i = 1 TO 2 : NEXT i\nDO\nDO LOOP\nfor\nLOOP\nTYPE A = B\nTYPE C\nd\nEND TYPE\nNEXT",
       "FOR i = 1 TO 2 : NEXT i\nDO\n\tDO LOOP\n\tfor\nLOOP\nTYPE A = B\nTYPE C\n\td\nEND TYPE\nNEXT"},
      {"FUNCTION F ()\nSUB S\na\nEND SUB\nb", "FUNCTION F ()\nSUB S\n\ta\nEND SUB\nb"},
  });
}

}  // namespace
}  // namespace quade
