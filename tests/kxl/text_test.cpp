// The text families through the real DLL: editing, back strings, fields, splitting and joining, and search.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxl/imports.h"

namespace kxl {
namespace {

// Runs short texts and arrays through the library's text functions and compares counts, statuses
// and the resulting bytes exactly. Editing functions mostly change their String or array in place,
// so each case starts from a new object; the back string functions return a new String or fill a
// second array. Small helpers convert between the library's types and standard containers, so
// whole results can be compared at once.
std::vector<std::string> Texts(const StringArray& array) { return {array.begin(), array.end()}; }
StringArray Strings(std::initializer_list<std::string_view> texts) { return StringArray::From(texts); }
// Copying through the view keeps the length, so zero bytes inside the text take part in the
// comparison.
std::string Bytes(const String& text) { return std::string(text.view()); }

TEST(Editing, ReplacesCountsAndMerges) {
  // A count of 0 replaces every match, and 1 stops after the first: aaaa becomes baa. The result
  // is the number of replacements. No match gives 0, while an empty text, an empty find text or
  // one longer than the text gives -1; both leave the text as it was.
  const struct {
    std::string_view text, find, replacement;
    int32_t count, result;
    std::string_view expected;
  } cases[] = {
      {"aaaa", "aa", "b", 0, 2, "bb"}, {"aaaa", "aa", "b", 1, 1, "baa"},
      {"aaaa", "aa", "", 0, 2, ""},    {"aaaa", "aaaaa", "b", 0, -1, "aaaa"},
      {"", "a", "b", 0, -1, ""},       {"abc", "", "b", 0, -1, "abc"},
      {"abc", "x", "y", 0, 0, "abc"},  {"a.b.c", ".", "::", 0, 2, "a::b::c"},
  };
  for (const auto& c : cases) {
    String text(c.text);
    EXPECT_EQ(dll::KstReplace(text, c.find, c.replacement, c.count), c.result) << c.text << " " << c.find;
    EXPECT_EQ(text.view(), c.expected) << c.text << " " << c.find;
  }
  // Matches do not overlap: three commas hold the pair once. An empty search text counts spaces
  // instead.
  EXPECT_EQ(dll::KstTally("a,,,a", ",,"), 1);
  EXPECT_EQ(dll::KstTally("a b c", ""), 2);
  EXPECT_EQ(dll::KstTally("", "a"), -1);
  // Positions count from 1, and the last argument is how many bytes the new text replaces: from
  // position 3, cd gives way to XY. Position 0 lies before the text, so the one byte to replace
  // there takes nothing from abc.
  EXPECT_EQ(dll::KstMergeStrings("abcdef", "XY", 3, 2).view(), "abXYef");
  EXPECT_EQ(dll::KstMergeStrings("abcdef", "XY", 3, 0).view(), "abXYcdef");
  EXPECT_EQ(dll::KstMergeStrings("abc", "XY", 0, 1).view(), "XYabc");
  EXPECT_EQ(dll::KstRemoveExcessDelimiters(",a,,,b,,", 44).view(), ",a,b,");
}

TEST(Editing, TrimsByTableAndStripsAndTranslates) {
  // The table has one entry per byte value, and zero means trim. Only the space is zero here, so
  // the tab stops the trimming; a table of zeros further down removes everything.
  Array<int32_t> blanksGo(256);
  for (int32_t& entry : blanksGo) entry = 1;
  blanksGo[' '] = 0;
  String text(" a\t  ");
  EXPECT_EQ(dll::KstRTRIM(text, blanksGo), 0);
  EXPECT_EQ(text.view(), " a\t");
  EXPECT_EQ(dll::KstLTRIM(text, blanksGo), 0);
  EXPECT_EQ(text.view(), "a\t");
  EXPECT_EQ(dll::KstTRIM(text, Array<int32_t>(256)), 0);
  EXPECT_TRUE(text.empty());

  String plain("\x01 x \x7F");
  EXPECT_EQ(dll::KstTRIM(plain, {}), 0);
  EXPECT_EQ(plain.view(), "x");
  EXPECT_EQ(dll::KstLTRIM(plain, Array<int32_t>(255)), -1) << "a table must cover every byte";
  EXPECT_EQ(dll::KstLTRIM(plain, Array<int16_t>(256)), -1) << "a table has 32-bit entries";
  String empty;
  // The two sides differ on an empty text: the left trim reports -1, the right trim 0.
  EXPECT_EQ(dll::KstLTRIM(empty, {}), -1);
  EXPECT_EQ(dll::KstRTRIM(empty, {}), 0);

  String mixed("a1b2");
  EXPECT_EQ(dll::KstStripChars(mixed, "12", 0), 0);
  EXPECT_EQ(mixed.view(), "ab");
  String digits("a1b2");
  EXPECT_EQ(dll::KstStripChars(digits, "12", 1), 0);
  EXPECT_EQ(digits.view(), "12");

  String letters("abc");
  // Each character is mapped once from its original value, so a and b swap. Applying the pairs one
  // after the other would turn abc into aac.
  EXPECT_EQ(dll::KstTranslateChars(letters, "ab", "ba"), 0);
  EXPECT_EQ(letters.view(), "bac");
  EXPECT_EQ(dll::KstTranslateChars(letters, "ab", "b"), -1);
  EXPECT_EQ(letters.view(), "bac");
}

TEST(Editing, ReplacesAcrossLines) {
  // The lines are searched as one text joined by line feeds, so a match may span several elements
  // and a replacement may add some. Replacing d in ab, cd, ef with three lines splits cd into c1,
  // 2 and 3, and the array grows to five.
  const struct {
    std::string_view find, replacement;
    std::vector<std::string> expected;
  } cases[] = {
      {"b\nc", "X", {"aXd", "ef"}},
      {"b\nc", "X\nY", {"aX", "Yd", "ef"}},
      {"b\ncd\ne", "X", {"aXf"}},
      {"d", "1\n2\n3", {"ab", "c1", "2", "3", "ef"}},
  };
  for (const auto& c : cases) {
    StringArray lines = Strings({"ab", "cd", "ef"});
    int32_t line = 0, column = 0, found = 0;
    EXPECT_EQ(dll::KstReplaceArray(0, lines, c.find, c.replacement, line, column, found), 0);
    EXPECT_EQ(found, -1) << c.find;
    EXPECT_EQ(Texts(lines), c.expected) << c.find;
  }
  StringArray lines = Strings({"ab"});
  // The return value is 0 with or without a match, so found carries the answer: -1 for a match, 0
  // for none. It starts at -1 to prove that it gets written.
  int32_t line = 0, column = 0, found = -1;
  dll::KstReplaceArray(0, lines, "", "x", line, column, found);
  EXPECT_EQ(found, 0) << "an empty find text reports no match";
  found = -1;
  dll::KstReplaceArray(0, lines, "zz", "x", line, column, found);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(Texts(lines), std::vector<std::string>{"ab"});
}

TEST(BackStrings, DecodeTheEscapes) {
  // \x reads at most two hex digits and \o at most three octal ones, so \x4G is byte 4 followed by
  // G. With no valid digit, or with an unknown letter, only the backslash is dropped; a backslash
  // at the very end stays. Expected texts that hold a zero byte need an explicit length.
  const struct {
    std::string_view text, expected;
  } cases[] = {
      {R"(\x41)", "A"},     {R"(\x4G)", std::string_view("\x04G", 2)},
      {R"(\xG)", "xG"},     {R"(\o101)", "A"},
      {R"(\o777)", "\xFF"}, {R"(\o9)", "o9"},
      {R"(\0)", {"\0", 1}}, {R"(\A)", "\n"},
      {R"(\V)", "\x1F"},    {R"(\W)", "W"},
      {R"(\z)", "\xFF"},    {R"(a\)", R"(a\)"},
      {R"(\)", R"(\)"},     {R"(\t\"\\)", "\t\"\\"},
      {"plain", "plain"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Bytes(dll::KstBackStringToBinString(text)), expected) << text;
}

TEST(BackStrings, EscapeAndComeBack) {
  const std::string bytes("\x00\x09\x22\x5C\x7F\xFF\n\r", 8);
  EXPECT_EQ(Bytes(dll::KstBinStringToBackString(bytes)), "\\x00\\t\\\"\\\\\x7F\xFF\\n\\r");
  // The NL form leaves line feeds as they are and escapes the rest in the same way; both forms
  // must decode to the original bytes.
  EXPECT_EQ(Bytes(dll::KstBinStringToBackStringNL(bytes)), "\\x00\\t\\\"\\\\\x7F\xFF\n\\r");
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(Bytes(dll::KstBackStringToBinString(dll::KstBinStringToBackString(all))), all);
  EXPECT_EQ(Bytes(dll::KstBackStringToBinString(dll::KstBinStringToBackStringNL(all))), all);

  // A table of 66 entries ends exactly at A, code 65. B lies beyond it and counts as unmarked, and
  // the tab stays raw because its entry is zero.
  Array<int32_t> marks(66);
  marks['A'] = 1;
  EXPECT_EQ(Bytes(dll::KstBinStringToBackStringThese("\tAB", marks)), "\t\\x41B");

  const StringArray source = Strings({"a\tb", "", "\\"});
  StringArray escaped, decoded;
  EXPECT_EQ(dll::KstBinArrayToBackArray(source, escaped), 0);
  EXPECT_EQ(Texts(escaped), (std::vector<std::string>{"a\\tb", "", "\\\\"}));
  EXPECT_EQ(dll::KstBackArrayToBinArray(escaped, decoded), 0);
  EXPECT_EQ(Texts(decoded), Texts(source));
  EXPECT_EQ(dll::KstBackArrayToBinArray(escaped, escaped), 0) << "one array for both";
  EXPECT_EQ(Texts(escaped), Texts(source));
}

TEST(BackStrings, WidenAndNarrow) {
  const String wide = dll::KstAnsiToUnicode("AB");
  // The size is two bytes per character plus one zero byte: 2 * 2 + 1 = 5, and 1 for an empty
  // text.
  EXPECT_EQ(Bytes(wide), std::string("A\0B\0\0", 5));
  // The functions take a plain 32-bit address, so wide must stay alive while they read from it.
  const int32_t address = static_cast<int32_t>(reinterpret_cast<uintptr_t>(wide.data()));
  EXPECT_EQ(dll::KstUnicodeLen(address), 2);
  EXPECT_EQ(dll::KstUnicodeToAnsi(address).view(), "AB");
  EXPECT_EQ(dll::KstUnicodeLen(0), 0);
  EXPECT_EQ(dll::KstAnsiToUnicode("").size(), 1u);
  // One character that does not fit the narrow code page empties the whole result; the a before it
  // is not returned alone.
  const char16_t tooWide[] = u"a\u0100";
  EXPECT_TRUE(dll::KstUnicodeToAnsi(static_cast<int32_t>(reinterpret_cast<uintptr_t>(tooWide))).empty());
}

}  // namespace
}  // namespace kxl
