// The texts that the editor writes for tools and users, and the lists it reads.

#include <gtest/gtest.h>

#include "base/ascii.h"
#include "editor/text/char_map.h"
#include "editor/text/hex_dump.h"
#include "editor/text/html_page.h"
#include "editor/text/macro_steps.h"
#include "editor/text/message_box_code.h"
#include "editor/text/template_list.h"
#include "editor/text/tool_text.h"

namespace quade {
namespace {

using namespace std::string_literals;

TEST(CharMap, MovesStayInsideTheGrid) {
  // The grid has 16 columns: 65 is row 4, column 1, so its row runs from 64 to 79 and its column
  // from 1 to 241. Right goes on from 15 to the next row, and a move that would leave the grid
  // stays put.
  const struct {
    int code;
    CellMove move;
    int next;
  } cases[] = {{65, CellMove::Left, 64},         {0, CellMove::Left, 0},     {255, CellMove::Right, 255},
               {15, CellMove::Right, 16},        {5, CellMove::Up, 5},       {250, CellMove::Down, 250},
               {65, CellMove::RowStart, 64},     {65, CellMove::RowEnd, 79}, {65, CellMove::ColumnTop, 1},
               {65, CellMove::ColumnBottom, 241}};
  for (const auto& [code, move, next] : cases) EXPECT_EQ(MoveCell(code, move), next) << code;
  EXPECT_EQ(AltCodeText(65), " Alt + 0065");
  EXPECT_EQ(AltCodeText(7), " Alt + 0007");
}

TEST(MacroSteps, TextIsKeptWholeCommasAndAll) {
  // The third field tells whether a text follows, which keeps an empty text apart from none. The
  // text comes last, so its commas need no escape.
  const struct {
    MacroStep step;
    std::string_view entry;
  } cases[] = {{{2170, 0, ","}, "2170,0,1,,"},
               {{2170, 0, "a,b"}, "2170,0,1,a,b"},
               {{2300, -1, std::nullopt}, "2300,-1,0"},
               {{2170, 0, ""}, "2170,0,1,"}};
  for (const auto& [step, entry] : cases) {
    EXPECT_EQ(FormatMacroStep(step), entry);
    EXPECT_EQ(ParseMacroStep(entry), step) << entry;
  }
  // Fields that are missing read as 0 and no text.
  EXPECT_EQ(ParseMacroStep("2300"), (MacroStep{2300, 0, std::nullopt}));
}

TEST(ToolText, CommandLinesQuoteWhatHoldsBlanks) {
  EXPECT_EQ(CompileCommandLine(R"(C:\bin\kova.exe)", R"(C:\a.k)", {.lib = true, .m4 = true, .go = true}, true),
            R"(C:\bin\kova.exe "C:\a.k" -conoff -log -lib -m4 -go)");
  EXPECT_EQ(MakeCommandLine(R"(C:\my bin\kmake.exe)", R"(C:\a.mak)", {.clean = true}),
            R"("C:\my bin\kmake.exe" -f "C:\a.mak" clean)");
}

TEST(ToolText, SwitchesComeFromTheSixthLine) {
  const CompileFlags before = {.bc = true, .clean = true};
  // In the first makefile the sixth line is the KOVA line, so -rc above and -go below do not
  // count. A sixth line without switches clears them, but a file without a sixth line leaves the
  // flags alone. The clean flag is kept in each case.
  const struct {
    std::string_view makefile;
    CompileFlags flags;
  } cases[] = {
      {"-rc\n\n\n\n\r\nKOVA = kova -lib  -O -m4\r\n-go", {.lib = true, .m4 = true, .o = true, .clean = true}},
      {"\n\n\n\n-lib\n", {.clean = true}},
      {"", before},
  };
  for (const auto& [makefile, expected] : cases) {
    CompileFlags flags = before;
    ReadSwitches(makefile, flags);
    EXPECT_EQ(flags, expected) << makefile;
  }
}

TEST(ToolText, DebugOptionsJoinTheFirstFlagsLine) {
  // The name is found in any case, and the later $(LDFLAGS) is only a use of it and stays as it
  // is.
  EXPECT_EQ(DebugMakefile("A = 1\r\nldflags =\r\n$(LDFLAGS)", {}),
            "A = 1\r\nldflags = /DEBUG:FULL /DEBUGTYPE:COFF\r\n$(LDFLAGS)");
  EXPECT_EQ(DebugMakefile("LDFLAGS =", {.go = true}), "LDFLAGS = /debug coff");
}

TEST(ToolText, OutputLosesOnlyZeroBytesIndentationAndEmptyLines) {
  // The s suffix keeps the text whole; as a plain literal it would end at the zero byte.
  EXPECT_EQ(ConsoleLines("  a\0b \r\n\r\n \t\nc"s), std::vector<std::string>({"ab ", "c"}));
}

TEST(HexDump, PadsTheLastLine) {
  // Bytes outside printable ASCII show as dots, and blanks fill up the short last line so that its
  // text starts in the same column.
  EXPECT_EQ(HexDump("MZ\0\x7F\x80 ~\n01234567\xFFxyz"s),
            "00000000  4D 5A 00 7F 80 20 7E 0A-30 31 32 33 34 35 36 37   MZ... ~.01234567\r\n"
            "00000010  FF 78 79 7A                                       .xyz\r\n");
}

TEST(TemplateList, SkipsCommentsAndEmptyLines) {
  // A name without a file is kept with an empty file, but an entry with neither is dropped.
  EXPECT_EQ(ParseTemplateList("# list\r\n\n  Console program, console.k  # starter\r\n|\n , \nTabbed,\tt.k"),
            std::vector<CodeTemplate>({{"Console program", "console.k"}, {"|", ""}, {"Tabbed", "t.k"}}));
}

std::string Page(std::string_view text, int tabWidth) {
  const auto lookOf = [](LexerStyle style) {
    const bool comment = style == LexerStyle::Comment;
    // The colour has red in its lowest byte, so 0x007F01 must come out as #017F00 in the page.
    return HtmlLook{"Mono", 9, comment, comment, comment ? 0x007F01u : 0u, 0xFFFFFF};
  };
  return HtmlPage(text, LexText(text, LexerStyle::Default, {}), {"a&b.k", tabWidth, lookOf});
}

TEST(HtmlPage, HasAClassForEachStyleInUse) {
  const std::string page = Page("a '<\xE9\xE8", 4);
  const std::string font = "\tfont-family: 'Mono';\n\tfont-size: 9pt;\n";
  const std::string plain = font + "\tcolor: #000000;\n\tbackground: #FFFFFF;\n}\n";
  EXPECT_EQ(base::ReplaceAll(page.substr(page.find("  <title>")), "\r\n", "\n"),
            "  <title>a&amp;b.k</title>\n  <style type=\"text/css\">\n .S0 {\n" + plain +
                " .S1 {\n\tfont-style: italic;\n\tfont-weight: bold;\n" + font +
                "\tcolor: #017F00;\n\tbackground: #FFFFFF;\n}\nspan {\n" + plain +
                "</style>\n</head>\n<body bgcolor=\"#FFFFFF\">\n\n<p>\n<code>\n"
                "<span class=\"S0\">a </span><span class=\"S1\">&#39;&lt;&eacute;\xE8</span>\n"
                "</code>\n</p>\n\n</body>\n</html>\n");
}

TEST(HtmlPage, KeepsColumns) {
  // A tab width of 0 counts as 4: the tab behind "ab" fills two columns and two tabs fill eight.
  // The first blank of a run stays plain and the others become &nbsp;, since browsers fold plain
  // blanks together. The lone \r is a line end of its own.
  const std::string page = base::ReplaceAll(Page("ab\tc   d\r\n\t\te\r\r\nf", 0), "&nbsp;", "~");
  EXPECT_TRUE(base::Contains(page, ">ab ~c ~~d<br />\r\n ~~~~~~~e<br />\r\n<br />\r\nf</span>")) << page;
}

TEST(MessageBoxCode, WritesOneCall) {
  EXPECT_EQ(GenerateMsgBoxCode({}), R"(ret = MessageBoxA (hWnd, &"Message", &"text", $$MB_OK))");
  // In the caption \" and a bare quote both stand for a quote, and the last backslash is doubled
  // in the code. In the message "|" becomes a tab, and the blank in front and the line end behind
  // are dropped.
  const BoxDesign design = {.caption = R"(a \"b" C:\)",
                            .message = " a|\"b\"\r\n\xE9\r\n",
                            .buttons = BoxButtons::YesNo,
                            .icon = BoxIcon::Question,
                            .defaultButton = 1,
                            .systemModal = true,
                            .topMost = true};
  EXPECT_EQ(
      GenerateMsgBoxCode(design),
      R"(ret = MessageBoxA (hWnd, &"a\t\"b\"\r\n)"
      "\xE9"
      R"(", &"a \"b\" C:\\", $$MB_ICONQUESTION | $$MB_YESNO | $$MB_DEFBUTTON2 | $$MB_SYSTEMMODAL | $$MB_TOPMOST))");
  EXPECT_EQ(BoxMessage(design), "a\t\"b\"\r\n\xE9");
  // The sum of 0x20 for the question icon, 0x4 for Yes and No, 0x100 for the second button, 0x1000
  // for system modal and 0x40000 for topmost. The default button counts from 0, so 1 is the
  // second.
  EXPECT_EQ(BoxStyle(design), 0x41124u);
}

TEST(MessageBoxCode, OnlyTheIndirectCallHasAResourceIcon) {
  // OK and Cancel are two buttons, so the default button 2, which would be a third, is brought
  // back to the second.
  BoxDesign design = {.buttons = BoxButtons::OkCancel, .icon = BoxIcon::Resource, .defaultButton = 2, .indirect = true};
  KeepConsistent(design);
  const std::string code = GenerateMsgBoxCode(design);
  EXPECT_TRUE(code.starts_with("\tMSGBOXPARAMS mbp\r\n\t$ID_ICON = 100\r\n\tcaption$ = \"text\"\r\n")) << code;
  EXPECT_TRUE(base::Contains(code, "= $$MB_USERICON | $$MB_OKCANCEL | $$MB_DEFBUTTON2\r\n")) << code;
  design.indirect = false;
  // Without the indirect call the resource icon cannot stay, and KeepConsistent resets it to None.
  KeepConsistent(design);
  EXPECT_EQ(design.icon, BoxIcon::None);
}

}  // namespace
}  // namespace quade
