/*
 * Checks the text-level rules behind opening, naming, saving and restoring documents, then how a
 * console message leads to a place in a source file and how a word under help leads to a manual.
 * File reads go through an in-memory disk and a scripted dialog object, so the reading cases touch
 * no real file and can inspect what the user would have been told. The other tests pass strings
 * straight to free functions and compare results. Most are tables, with the input streamed into
 * the failure message to identify the row. No state passes from one test to another.
 */
#include "editor/shell/core/documents.h"

#include <gtest/gtest.h>

#include "fakes.h"

namespace quade {
namespace {

TEST(ReadForDocument, RefusesWhatCannotBeReadAndTextThatIsNotText) {
  testing::MemoryFiles files;
  // The explicit length keeps the zero byte; built from the literal alone, the string would end
  // after "a" and the binary check would have nothing to find.
  files.disk[R"(C:\w\notes.bin)"] = std::string("a\0b", 3);
  files.disk[R"(C:\w\res.rc)"] = std::string("a\0b", 3);
  files.disk[R"(C:\w\a.k)"] = "x  \r\ny\t\n";
  const struct {
    const char* path;
    bool trim;
    std::optional<std::string> text;
    const char* message;
  } cases[] = {
      {R"(C:\w\gone.k)", false, std::nullopt,
       R"( OpenThisFile: Error loading file C:\w\gone.k: system text of error 2)"},
      {R"(C:\w\notes.bin)", false, std::nullopt, " Not a valid text file: "},
      {R"(C:\w\res.rc)", false, std::string("a\0b", 3), nullptr},  // a source type is never refused
      {R"(C:\w\a.k)", true, "x\r\ny\n", nullptr},
      {R"(C:\w\a.k)", false, "x  \r\ny\t\n", nullptr},
  };
  for (const auto& c : cases) {
    // A fresh object per row, so the count of one below covers this row's messages alone.
    testing::ScriptedDialogs dialogs;
    EXPECT_EQ(ReadForDocument(c.path, c.trim, files, dialogs), c.text) << c.path;
    if (c.message) {
      // Must stop the test on failure, because the next line indexes the first message.
      ASSERT_EQ(dialogs.asked.size(), 1u) << c.path;
      EXPECT_TRUE(dialogs.asked[0].starts_with(c.message)) << dialogs.asked[0];
    } else {
      EXPECT_TRUE(dialogs.asked.empty()) << c.path;
    }
  }
}

TEST(IsBinaryText, LooksAtTheFirst65536BytesOnly) {
  std::string late(100000, 'a');
  // Offset 70000 lies past the 65536 bytes examined, so this zero byte must go unnoticed.
  late[70000] = '\0';
  std::string early = late;
  // Index 65535 is the last byte examined, which pins the limit exactly: a scan one byte shorter
  // would miss it.
  early[65535] = '\0';
  EXPECT_FALSE(IsBinaryText(late));
  EXPECT_TRUE(IsBinaryText(early));
  EXPECT_FALSE(IsBinaryText(""));
}

TEST(StripTrailingBlanks, DropsBlanksBeforeLineEndsOnly) {
  const struct {
    // In the first row "c  " keeps its blanks because no line end follows, and both \r\n and \n
    // survive as they were.
    const char *text, *expected;
  } cases[] = {{"a  \r\nb\t \r\nc  ", "a\r\nb\r\nc  "}, {" \n\n", "\n\n"}, {"x y\n", "x y\n"}, {"", ""}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(StripTrailingBlanks(text), expected) << text;
}

TEST(SplitFileName, SplitsAtTheLastDot) {
  // The outer blanks are dropped before the split, and the earlier dot stays in the base.
  auto parts = SplitFileName(" archive.tar.gz ");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->base, "archive.tar");
  EXPECT_EQ(parts->extension, "gz");
  EXPECT_FALSE(SplitFileName("no dot here"));
  EXPECT_FALSE(SplitFileName("   "));
}

TEST(DocumentNames, UntitledNamesAndProposals) {
  const struct {
    const char *caption, *proposed;
  } cases[] = {
      {"Untitled3", "Untitled3.k"}, {"Untitled3.k", "Untitled3.k"}, {"untitled7", "untitled7.k"}, {"notes", "notes"}};
  for (const auto& [caption, proposed] : cases) EXPECT_EQ(ProposedSaveName(caption), proposed) << caption;
  EXPECT_TRUE(IsUntitledPath("Untitled1.k"));
  EXPECT_FALSE(IsUntitledPath(R"(C:\w\Untitled1.k)"));
  EXPECT_EQ(UpperExtension(R"(C:\a.b\prog.kvr)"), "KVR");
  // The dot in the folder name "a.b" must not be taken for the start of an extension.
  EXPECT_EQ(UpperExtension(R"(C:\a.b\prog)"), "");
  EXPECT_EQ(FolderOf(R"(C:\w\a.k)"), R"(C:\w\)");
}

TEST(FileSetLine, RoundTripsAndReadsDamagedLinesSafely) {
  FileSetLine place{R"(C:\p\a.k)", 1520, {3, 40}};
  // The fields are path, caret, bookmark count, then the bookmarks themselves: here 2, followed by
  // 3 and 40.
  EXPECT_EQ(FormatFileSetLine(place), R"(C:\p\a.k|1520|2|3|40)");
  EXPECT_EQ(ParseFileSetLine(FormatFileSetLine(place)), place);
  EXPECT_EQ(FormatFileSetLine({"x.k", 0, {}}), "x.k|0|0");

  // The stored count is only an upper bound. A negative or non-numeric one yields no bookmarks,
  // 999999999 with a single value yields just {7}, and a bad entry is dropped while the 7 before
  // it is kept.
  const struct {
    const char* text;
    long long caret;
    std::vector<long long> bookmarks;
  } cases[] = {
      {R"(C:\p\a.k)", 0, {}},           {R"(C:\p\a.k|120|0)", 120, {}},        {R"(C:\p\a.k|120|-3|4)", 120, {}},
      {R"(C:\p\a.k|120|x|4)", 120, {}}, {R"(C:\p\a.k|5|999999999|7)", 5, {7}}, {R"(C:\p\a.k|5|2|7|bad)", 5, {7}},
  };
  for (const auto& c : cases) {
    FileSetLine line = ParseFileSetLine(c.text);
    EXPECT_EQ(line.path, R"(C:\p\a.k)") << c.text;
    EXPECT_EQ(line.caret, c.caret) << c.text;
    EXPECT_EQ(line.bookmarks, c.bookmarks) << c.text;
  }
}

TEST(EncodeQueryWord, EscapesEverythingButUnreservedCharacters) {
  // A space becomes %20, not the plus sign used in form encoding.
  EXPECT_EQ(EncodeQueryWord("a&b=c d"), "a%26b%3Dc%20d");
  EXPECT_EQ(EncodeQueryWord("$$Name_1"), "%24%24Name_1");
}

}  // namespace
}  // namespace quade

#include "editor/shell/core/console_line.h"

namespace quade {
namespace {

TEST(ParseConsoleLine, FindsThePlaceAMessageNames) {
  // The expected fields are path, line and the number in the closing brackets, which is 0 when the
  // message has none. Brackets in a folder name and the colon after a drive letter must not end
  // the path early, and a line of -1 is passed through unchanged.
  const struct {
    const char* text;
    std::optional<ConsolePlace> place;
  } cases[] = {
      {R"(C:\work\demo.k(12): Syntax Error(5))", ConsolePlace{R"(C:\work\demo.k)", 12, 5}},
      {R"(C:\work\demo.k(-1): Match found at(318))", ConsolePlace{R"(C:\work\demo.k)", -1, 318}},
      {R"(C:\a(b)\x.k(3): Unknown)", ConsolePlace{R"(C:\a(b)\x.k)", 3, 0}},
      {"Line 17 of (prog.asm) bad operand", ConsolePlace{"prog.asm", 17, 0}},
      {"m4trace:C:\\w\\m.k:14: -1- define()", ConsolePlace{"C:\\w\\m.k", 14, 0}},
      {"m4trace:m.k:9: -1- x()", ConsolePlace{"m.k", 9, 0}},
      {"> Executing: kova.exe (x)", std::nullopt},
      {"no bracket here: at all", std::nullopt},
      {"(12): empty file name", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseConsoleLine(c.text), c.place) << c.text;
}

}  // namespace
}  // namespace quade

#include "editor/shell/core/context_help.h"

namespace quade {
namespace {

TEST(ChooseContextHelp, PicksTheFileByTheWord) {
  using Kind = HelpChoice::Kind;
  const HelpPaths paths{R"(C:\k\manual\kova_manual.chm)", R"(C:\k\manual\Win32.chm)"};
  const char* keywords = "DIM END FUNCTION PRINT";
  // Rows with {} expect no help at all. The file type can outweigh the word, as with IDD_MAIN in
  // an .rc file, and CreateWindowEx, absent from the keywords, ends up in the Win32 index.
  const struct {
    const char *word, *path;
    bool isFunction;
    HelpChoice choice;
  } cases[] = {
      {"PRINT", R"(C:\w\a.k)", false, {Kind::Index, paths.language, "PRINT"}},
      {"FUNC", R"(C:\w\a.k)", false, {Kind::Index, paths.language, "FUNC"}},  // keywords match as substrings
      {"count$", R"(C:\w\a.k)", false, {}},
      {"$$MAX", R"(C:\w\a.k)", false, {}},
      {"x", R"(C:\w\a.k)", false, {}},
      {"IDD_MAIN", R"(C:\w\app.rc)", false, {Kind::Open, R"(C:\k\manual\rc\rc.chm)", ""}},
      {"KstParse", R"(C:\w\a.k)", false, {Kind::Index, paths.language, "KstParse"}},
      {"TibInit", R"(C:\w\a.k)", false, {Kind::Open, R"(C:\k\manual\tib\tib.chm)", ""}},
      {"WinKOpen", R"(C:\w\a.k)", false, {Kind::Index, R"(C:\k\manual\winK\WinKHelp.chm)", "WinKOpen", true}},
      {"MyHelper", R"(C:\w\a.k)", true, {}},
      {"CreateWindowEx", R"(C:\w\a.k)", false, {Kind::Index, paths.win32, "CreateWindowEx"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseContextHelp(c.word, keywords, c.path, paths, c.isFunction), c.choice) << c.word;
}

}  // namespace
}  // namespace quade
