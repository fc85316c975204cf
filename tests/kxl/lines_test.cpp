// Splitting, joining, sections and line replacement, the field walkers, and Boyer-Moore search, through the DLL.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxl/imports.h"

namespace kxl {
namespace {

using Texts = std::vector<std::string>;

Texts TextsOf(const StringArray& array) { return {array.begin(), array.end()}; }
StringArray Strings(const Texts& texts) { return StringArray::From(texts); }
// Passes a C string as a 32-bit number. The library sees only the address, so the memory has to
// stay alive during the call and a pointer has to fit in 32 bits.
int32_t AddressOf(const void* pointer) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(pointer)); }

TEST(Splitting, SplitsAndJoinsAgain) {
  const struct {
    std::string_view text;
    Texts lines;
  } cases[] = {
      {"a\r\nb\n", {"a", "b", ""}},   {"a\n\r", {"a"}}, {"a\rb", {"a\rb"}}, {"", {}}, {"\n", {"", ""}},
      {"x\r\n\r\ny", {"x", "", "y"}},
  };
  for (const auto& c : cases) {
    StringArray lines = Strings({"old"});
    EXPECT_EQ(dll::KstStringToStringArray(c.text, lines), 0);
    EXPECT_EQ(TextsOf(lines), c.lines) << c.text;
  }
  // Each list must survive both line-end styles. A list of one empty string is not among them,
  // since it would join to an empty text, which splits into no lines.
  for (const Texts& lines : {Texts{"a", "", "b"}, Texts{"only"}, Texts{"", "x", ""}}) {
    String lf, crlf;
    EXPECT_EQ(dll::KstStringArrayToString(Strings(lines), lf), 0);
    EXPECT_EQ(dll::KstStringArrayToStringCRLF(Strings(lines), crlf), 0);
    StringArray back;
    dll::KstStringToStringArray(lf, back);
    EXPECT_EQ(TextsOf(back), lines);
    dll::KstStringToStringArray(crlf, back);
    EXPECT_EQ(TextsOf(back), lines);
  }
  String joined;
  dll::KstStringArrayToStringCRLF(Strings({"a", "", "b"}), joined);
  EXPECT_EQ(joined.view(), "a\r\n\r\nb");

  const struct {
    std::string_view text, delimiter;
    int32_t result;
    // The delimiter is matched as a whole: cutting a,,,b at two commas leaves a and ,b. An empty
    // delimiter splits at blanks. When the delimiter does not occur the result is -1, yet the
    // whole text is still handed over as one piece.
    Texts pieces;
  } pieces[] = {
      {"a,,b", ",", 0, {"a", "", "b"}}, {"abc", ",", -1, {"abc"}}, {"a,,,b", ",,", 0, {"a", ",b"}},
      {"a b", "", 0, {"a", "b"}},       {"", ",", -1, {}},         {",x,", ",", 0, {"", "x", ""}},
  };
  for (const auto& p : pieces) {
    StringArray found;
    EXPECT_EQ(dll::KstParseStringToStringArray(p.text, p.delimiter, found), p.result) << p.text;
    EXPECT_EQ(TextsOf(found), p.pieces) << p.text;
  }
}

TEST(Splitting, CutsSections) {
  const StringArray lines = Strings({"abc", "de", "fgh"});
  // Lines and positions count from 0, and the end position is not included: from 2 in abc to 1 in
  // fgh gives c, de and f. Ends given in reverse are swapped, and values out of range are drawn
  // back to the text. Mode 0 joins without line ends, 2 uses CR LF, and the other modes tried use
  // a line feed.
  const struct {
    int32_t startPosition, startLine, endPosition, endLine, mode;
    std::string_view text;
  } cases[] = {
      {2, 0, 1, 2, 1, "c\nde\nf"}, {1, 2, 2, 0, 1, "c\nde\nf"}, {2, 0, 1, 2, 2, "c\r\nde\r\nf"},
      {2, 0, 1, 2, 0, "cdef"},     {2, 0, 1, 2, 7, "c\nde\nf"}, {2, 0, 1, 2, -3, "c\nde\nf"},
      {1, 1, 9, 1, 1, "e"},        {3, 0, 1, 0, 1, "bc"},       {0, 5, 0, 9, 1, ""},
      {-4, -1, 1, 0, 1, "a"},
  };
  for (const auto& c : cases) {
    String text;
    EXPECT_EQ(
        dll::KstStringArraySectionToString(lines, text, c.startPosition, c.startLine, c.endPosition, c.endLine, c.mode),
        0);
    EXPECT_EQ(text.view(), c.text) << c.startPosition << "," << c.startLine << " " << c.mode;
  }
  StringArray section;
  EXPECT_EQ(dll::KstStringArraySectionToStringArray(lines, section, 2, 0, 1, 2), 0);
  EXPECT_EQ(TextsOf(section), (Texts{"c", "de", "f"}));
}

TEST(Splitting, ReplacesRunsOfLines) {
  // Starts count from 0, and a count of -1 means up to the end. A destination count of 0 inserts
  // without removing. A destination start past the end appends, and a source start past the end
  // supplies nothing, so the last case only deletes A.
  const struct {
    int32_t destinationStart, destinationCount, sourceStart, sourceCount;
    Texts expected;
  } cases[] = {
      {1, 2, 0, -1, {"A", "X", "Y", "Z", "D"}},
      {1, 0, 0, -1, {"A", "X", "Y", "Z", "B", "C", "D"}},
      {1, -1, 0, -1, {"A", "X", "Y", "Z"}},
      {9, 1, 1, 1, {"A", "B", "C", "D", "Y"}},
      {0, 1, 5, 1, {"B", "C", "D"}},
  };
  for (const auto& c : cases) {
    StringArray destination = Strings({"A", "B", "C", "D"});
    EXPECT_EQ(dll::KstReplaceLines(destination, Strings({"X", "Y", "Z"}), c.destinationStart, c.destinationCount,
                                   c.sourceStart, c.sourceCount),
              0);
    EXPECT_EQ(TextsOf(destination), c.expected) << c.destinationStart << " " << c.destinationCount;
  }
  StringArray same = Strings({"A"});
  // Source and destination must be different arrays; passing one as both is refused.
  EXPECT_EQ(dll::KstReplaceLines(same, same, 0, 1, 0, 1), -1);
}

// Runs a walker over the text until it reports done, and gives what each call returned with its position.
template <typename Step>
std::vector<std::pair<std::string, int32_t>> Walk(Step step) {
  std::vector<std::pair<std::string, int32_t>> calls;
  // Positions count from 1, and the walker moves this one itself between calls.
  int32_t position = 1, done = 0;
  // The guard ends the loop after 20 calls if a walker does not report done, so such a failure
  // shows as a wrong list and not as a hang.
  for (int guard = 0; done == 0 && guard < 20; ++guard) {
    // The step has to finish before the pair is built, since it changes both position and done,
    // which are read in the next statement.
    const String piece = step(position, done);
    calls.emplace_back(std::string(piece.view()) + (done ? "|done" : ""), position);
  }
  return calls;
}

using Calls = std::vector<std::pair<std::string, int32_t>>;

TEST(Fields, WalkFieldsLinesAndItems) {
  // The position stops right behind a field, at 3 after ab, and the next call skips the blanks.
  // The end is reported by an extra call with an empty piece.
  EXPECT_EQ(Walk([](int32_t& p, int32_t& d) { return dll::KstNextField("ab  cd", p, d); }),
            (Calls{{"ab", 3}, {"cd", 7}, {"|done", 7}}));
  // The position moves past the line end, from 1 to 4 over a CR LF. The last line is treated as if
  // it had an end too, so a text of 4 characters finishes at 6.
  EXPECT_EQ(Walk([](int32_t& p, int32_t& d) { return dll::KstNextLine("a\r\nb", p, d); }),
            (Calls{{"a", 4}, {"b", 6}, {"|done", 6}}));
  // 59 is the semicolon. Unlike the walkers above, this one reports done together with the last
  // piece, so a loop must use the piece before it tests the flag.
  EXPECT_EQ(Walk([](int32_t& p, int32_t& d) { return dll::KstSequentialParse("a;b", p, 59, d); }),
            (Calls{{"a", 3}, {"b|done", 5}}));
  // A separator at the end leaves one more piece, which is empty and carries the done flag.
  EXPECT_EQ(Walk([](int32_t& p, int32_t& d) { return dll::KstSequentialParse("a;", p, 59, d); }),
            (Calls{{"a", 3}, {"|done", 4}}));
  EXPECT_EQ(Walk([](int32_t& p, int32_t& d) { return dll::KstSequentialParse("", p, 59, d); }), (Calls{{"|done", 1}}))
      << "an empty text ends the walk";

  const char fields[] = " x y";
  EXPECT_EQ(Walk([&](int32_t& p, int32_t& d) { return dll::KstNextCField(AddressOf(fields), p, d); }),
            (Calls{{"x", 3}, {"y", 5}, {"|done", 5}}));
  // The compiler adds a zero after the written one, so the block ends in two zeros, which is how
  // the walker knows that B=2 is the last line.
  const char block[] = "A=1\0B=2\0";
  EXPECT_EQ(Walk([&](int32_t& p, int32_t& d) { return dll::KstNextCLine(AddressOf(block), p, d); }),
            (Calls{{"A=1", 5}, {"B=2|done", 9}}));
  const char oneLine[] = "a\n";
  EXPECT_EQ(Walk([&](int32_t& p, int32_t& d) { return dll::KstNextCLine(AddressOf(oneLine), p, d); }),
            (Calls{{"a|done", 3}}));

  std::vector<int32_t> terminators;
  EXPECT_EQ(Walk([&](int32_t& p, int32_t& d) {
              // The starting value differs from both expected results, so 44, the comma, and 0 at
              // the end of the text must come from the call.
              int32_t terminator = 99;
              String item = dll::KstNextItem("x, y", p, terminator, d);
              terminators.push_back(terminator);
              return item;
            }),
            (Calls{{"x", 3}, {" y|done", 6}}));
  EXPECT_EQ(terminators, (std::vector<int32_t>{44, 0}));
}

TEST(Fields, ParseFieldsAndWords) {
  // Fields count from 1. An empty field, a number past the last field and the number 0 all give an
  // empty text, so the result alone does not tell them apart.
  const struct {
    std::string_view text, delimiter;
    int32_t n;
    std::string_view expected;
  } fields[] = {
      {"a,,b", ",", 1, "a"},    {"a,,b", ",", 2, ""}, {"a,,b", ",", 3, "b"}, {"a,,b", ",", 4, ""},
      {"axxxb", "xx", 2, "xb"}, {"a b", "", 2, "b"},  {"a,b", ",", 0, ""},
  };
  for (const auto& f : fields) EXPECT_EQ(dll::KstParse(f.text, f.delimiter, f.n).view(), f.expected) << f.text;

  const std::string_view words = "one \"two three\" four";
  // A quoted run counts as one word and keeps its quotes. The numbers 0 and 1 both give the first
  // word, while a negative number gives nothing.
  const struct {
    int32_t n;
    std::string_view expected;
  } picks[] = {{0, "one"}, {1, "one"}, {2, "\"two three\""}, {3, "four"}, {4, ""}, {-1, ""}};
  for (const auto& p : picks) EXPECT_EQ(dll::KstParseWhitespace(words, p.n).view(), p.expected) << p.n;

  StringArray found;
  // The result is the number of words. A quote left open runs to the end of the text, but the
  // blank after its last word is dropped.
  EXPECT_EQ(dll::KstParseWhitespaceToArray("  a\t\"b c\"  \"open end ", found), 3);
  EXPECT_EQ(TextsOf(found), (Texts{"a", "\"b c\"", "\"open end"}));
  EXPECT_EQ(dll::KstParseWhitespaceToArray(" \t", found), 0);
  EXPECT_TRUE(found.empty());
  // Here a CR is the separator, each one counting by itself, so two in a row leave an empty string
  // between them.
  EXPECT_EQ(dll::KstMultiStringToStringArray("a\r\rb", found), 0);
  EXPECT_EQ(TextsOf(found), (Texts{"a", "", "b"}));
  EXPECT_EQ(dll::KstMultiStringToStringArray("\r", found), 0);
  EXPECT_EQ(TextsOf(found), (Texts{"", ""}));
}

TEST(Search, FindsEveryMatch) {
  // Matches may overlap: aa is found in aaaa at 0, 1 and 2. With first set to 1 the search stops
  // at one match and returns its position. A result of 0 can mean a match at 0 or no match, so the
  // positions have to be looked at. An empty pattern or text gives -1 and leaves the array as it
  // was.
  const struct {
    std::string_view pattern, text;
    int32_t first, result;
    std::vector<int32_t> positions;
  } cases[] = {
      {"aa", "aaaa", 0, 0, {0, 1, 2}}, {"aa", "aaaa", 1, 0, {0}},   {"abc", "xxabcxabc", 0, 0, {2, 6}},
      {"abc", "xxabcxabc", 1, 2, {2}}, {"zz", "abc", 0, 0, {}},     {"zz", "abc", 1, 0, {}},
      {"abcd", "abc", 0, 0, {}},       {"b", "abba", 0, 0, {1, 2}}, {"", "abc", 0, -1, {7}},
      {"a", "", 0, -1, {7}},
  };
  for (const auto& c : cases) {
    Array<int32_t> positions = Array<int32_t>::From(std::vector<int32_t>{7});
    EXPECT_EQ(dll::KstBMSearch(c.pattern, c.text, positions, c.first), c.result) << c.pattern << " " << c.text;
    EXPECT_EQ(std::vector<int32_t>(positions.begin(), positions.end()), c.positions) << c.pattern << " " << c.text;
  }
  // A pattern of two letters fits into 2000 equal ones at 1999 places, the last at 1998, so the
  // list of positions has to grow far beyond the few entries of the cases above.
  std::string many(2000, 'x');
  Array<int32_t> positions;
  EXPECT_EQ(dll::KstBMSearch("xx", many, positions, 0), 0);
  EXPECT_EQ(positions.size(), 1999u);
  EXPECT_EQ(positions[1998], 1998);
}

}  // namespace
}  // namespace kxl
