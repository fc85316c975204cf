// What the editor works out while the user types: styles, fold levels and indentation.

#include <gtest/gtest.h>

#include "editor/text/block_comment.h"
#include "editor/text/fold_levels.h"
#include "editor/text/indentation.h"
#include "editor/text/lexer.h"
#include "tests/editor_text/apply_edits.h"

namespace quade {
namespace {

// One letter for each style, to stand under the text.
std::string Picture(std::string_view text, LexerStyle before = LexerStyle::Default) {
  std::string picture;
  for (const LexerStyle style : LexText(text, before, {"Area", std::string(40, 'n')})) {
    // The style's number is the index into this string, so the letters must follow the order of
    // LexerStyle. A "?" marks a number that these tests do not expect.
    picture += ".c9ks?o??????$??hf"[static_cast<int>(style)];
  }
  return picture;
}

// Every byte gets a style, line ends included. 'A' is a literal, but a quote that closes no
// literal starts a comment up to the line end, as does a quote right behind a string. An open
// string runs on over line ends. Keywords count in capitals only, and not behind a dot.
TEST(LexText, GivesEachTokenItsStyle) {
  const struct {
    std::string_view text, picture;
  } cases[] = {
      {R"(PRINT "a\"b" ' note)",  //
       R"(kkkkk.ssssss.cccccc)"},
      {"x = 'A' 'A comment\r\nTO",  //
       "..o.hhh.cccccccccc..kk"},
      {R"(''' '\'' '\n' '\' x)",  //
       R"(hhh.hhhh.hhhh.ccccc)"},
      {"$$TRUE+1 $ $(3.14",  //
       "$$$$$$o9....o9999"},
      {"Area(LEFT$ a.LEN print ?",  //
       "ffffokkkkk.............k"},
      {"\"a\"'b' c",  //
       "sssccccc"},
      {"\"open\nIF\\\\\" IF",  //
       "sssssssssss.kk"},
  };
  for (const auto& [text, picture] : cases) EXPECT_EQ(Picture(text), picture) << text;
}

TEST(LexText, ResumesAnOpenStringAndReadsFortyCharactersOfAWord) {
  EXPECT_EQ(Picture("IF\" IF", LexerStyle::String), "sss.kk");
  // The listed name has 40 letters and the word 45: the first forty decide, and the whole word is
  // coloured.
  EXPECT_EQ(Picture(std::string(45, 'n')), std::string(45, 'f'));
}

// The depth of each line, with "+" behind a header and "_" behind a white line.
std::string Depths(std::string_view text) {
  std::string depths;
  for (const int level : FoldLevels(text)) {
    // The mask cuts off the flags and the upper half of the level. An unmatched NEXT leaves the
    // level one below the base, which shows as -1.
    depths += std::to_string((level & 0xFFF) - kFoldBase);
    depths += level & kFoldHeader ? "+ " : level & kFoldWhite ? "_ " : " ";
  }
  return depths;
}

TEST(FoldLevels, CountBlocks) {
  // A closing line still has the depth of the block it ends, and the drop shows on the line below:
  // NEXT stands at 3 and LOOP at 2.
  const struct {
    std::string_view text, depths;
  } cases[] = {
      {"FUNCTION F ()\r\n\r\n  DO\r\n\tFOR i = 1 TO 2\r\nx\r\nNEXT\r\nLOOP\r\nEND FUNCTION\r\nx",
       "0+ 1_ 1+ 2+ 3 3 2 1 0 "},
      {"FOR i = 1 TO 3 : NEXT i\nDO LOOP\nDO NEXT\nDOUBLE x\nIF a THEN\nEND IF\ndo\n' DO\n", "0 0 0 0 0 0 0 0 0_ "},
      {"start: DO\rSELECT CASE x\rEND SELECT\rSUB S\rEND SUB\rLOOP UNTIL x\rx", "0+ 1+ 2 1+ 2 1 0 "},
      {"NEXT\nx", "0 -1 "},
      {"a$ = \"open\nDO\n\"\nDO\nx", "0 0 0 0+ 1 "},
      // Only the keyword NEXT makes a FOR line a whole loop; its closing line would otherwise take every line
      // below out of step.
      {"FOR i = 1 TO 9 ' NEXT i\nNEXT\nFOR j = 1 TO NEXTONE\nNEXT\nFOR k = 1 TO 2 : x$ = \"NEXT\"\nNEXT\nx",
       "0+ 1 0+ 1 0+ 1 0 "},
  };
  for (const auto& [text, depths] : cases) EXPECT_EQ(Depths(text), depths) << text;
  // The lower half holds the line's own level, 1024, with the header flag 0x2000; the upper half
  // holds the level of the next line, 1025.
  EXPECT_EQ(FoldLevels("SUB S\n")[0], 1025 << 16 | 0x2000 | 1024);
}

TEST(IndentAfter, FollowsTheBlockKeywords) {
  const struct {
    std::string_view line;
    int width;
    bool outdents;
  } cases[] = {
      {"\t IF a THEN ' why", 7, false}, {"  IF a THEN b = 1", 2, false},
      {"  if a then", 2, false},        {"    ELSE ' other", 4, true},
      {"  CASE 1", 4, false},           {"  DO", 4, false},
      {"  DOUBLE x", 2, false},         {"    END IF", 2, true},
      {"    ENDIF", 2, true},           {"    NEXT", 2, true},
      {"    NEXTONE = 1", 4, false},    {" LOOP UNTIL x", 0, true},
  };
  for (const auto& [line, width, outdents] : cases) {
    // Tabs are 4 wide and a step is 2: a tab and a blank make 5, and IF adds a step to give 7.
    // ELSE at 4 goes one step back and one forward, so the width stays 4. LOOP at 1 stops at 0.
    const AutoIndent indent = IndentAfter(line, 4, 2);
    EXPECT_EQ(indent.width, width) << line;
    EXPECT_EQ(indent.outdents, outdents) << line;
  }
}

TEST(TabConversions, ReachEverywhereAndKnowNoTabStops) {
  // Each run of four blanks becomes a tab, even inside a string, and six blanks leave two over. In
  // the other direction a tab is four blanks whatever its column, and a width of 0 changes
  // nothing.
  EXPECT_EQ(BlanksAsTabs("      a   \"    \"", 4), "\t  a   \"\t\"");
  EXPECT_EQ(TabsAsBlanks("a\tb", 4), "a    b");
  EXPECT_EQ(TabsAsBlanks("a\tb", 0), "a\tb");
}

TEST(BlockComment, MarksLinesThatAreNotBlank) {
  const std::string text = "    x = 1\r\n \t\r\n  ' ' note\n\xE9";
  // ApplyEdits makes the edits in order on the changing text, so each offset must already allow
  // for the edits before it.
  EXPECT_EQ(ApplyEdits(text, CommentLines(text, '\'')), "'    x = 1\r\n \t\r\n'  ' ' note\n'\xE9");
  EXPECT_EQ(ApplyEdits(text, UncommentLines(text, '\'')), "    x = 1\r\n \t\r\n   ' note\n\xE9");
  EXPECT_EQ(CommentMarkFor("C:\\a.k\\b.ASM"), ';');
  EXPECT_EQ(CommentMarkFor("C:\\a.s\\b"), '\'');
}

}  // namespace
}  // namespace quade
