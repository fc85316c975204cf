// The set-up every view gets from the stored options: styles and fonts, margins, markers, tabs, guides, caret,
// edge and white space. The engine then gives a language view its lexer and keywords.

#include <windows.h>

#include <Scintilla.h>

#include <cstring>

#include "editor/shell/core/documents.h"
#include "editor/shell/core/menus.h"
#include "editor/shell/helpers.h"
#include "editor/shell/state.h"

namespace quade {
namespace {

struct Charset {
  const char* name;
  int number;
};
constexpr Charset kCharsets[] = {{"Default", 1},         {"Ansi", 0},          {"Arabic", 178},    {"Baltic", 186},
                                 {"Chinese Big 5", 136}, {"East Europe", 238}, {"GB 2312", 134},   {"Greek", 161},
                                 {"Hangul", 129},        {"Hebrew", 177},      {"Johab", 130},     {"Mac", 77},
                                 {"OEM", 255},           {"Russian", 204},     {"Shiftjis", 128},  {"Symbol", 2},
                                 {"Thai", 222},          {"Turkish", 162},     {"Vietnamese", 163}};

void SetCharset(HWND view, int style, const std::string& name) {
  for (const Charset& c : kCharsets)
    if (name == c.name) Sci(view, SCI_STYLESETCHARACTERSET, style, c.number);
}

// One style from its group, taking the default group's font, size or background where the flags say so.
void SetStyle(HWND view, int style, const StyleGroup& own, const ColorOptions& colours, bool defaultBack) {
  const StyleGroup& base = colours[Style::Default];
  const std::string font = DrawnFace(colours.AlwaysUseDefaultFont ? base.FontName : own.FontName);
  Sci(view, SCI_STYLESETFONT, style, reinterpret_cast<LPARAM>(font.c_str()));
  Sci(view, SCI_STYLESETSIZE, style, colours.AlwaysUseDefaultFontSize ? base.FontSize : own.FontSize);
  SetCharset(view, style, own.FontCharset);
  Sci(view, SCI_STYLESETBOLD, style, own.FontBold != 0);
  Sci(view, SCI_STYLESETITALIC, style, own.FontItalic != 0);
  Sci(view, SCI_STYLESETUNDERLINE, style, own.FontUnderline != 0);
  Sci(view, SCI_STYLESETFORE, style, own.ForeColor);
  Sci(view, SCI_STYLESETBACK, style, defaultBack && colours.AlwaysUseDefaultBackColor ? base.BackColor : own.BackColor);
}

struct FolderMarkers {
  int open, folder, sub, tail, end, openMid, midTail;
};
constexpr FolderMarkers kFolderMarkers[] = {
    {SC_MARK_ARROWDOWN, SC_MARK_ARROW, SC_MARK_EMPTY, SC_MARK_EMPTY, SC_MARK_EMPTY, SC_MARK_EMPTY, SC_MARK_EMPTY},
    {SC_MARK_MINUS, SC_MARK_PLUS, SC_MARK_EMPTY, SC_MARK_EMPTY, SC_MARK_EMPTY, SC_MARK_EMPTY, SC_MARK_EMPTY},
    {SC_MARK_CIRCLEMINUS, SC_MARK_CIRCLEPLUS, SC_MARK_VLINE, SC_MARK_LCORNERCURVE, SC_MARK_CIRCLEPLUSCONNECTED,
     SC_MARK_CIRCLEMINUSCONNECTED, SC_MARK_TCORNERCURVE},
    {SC_MARK_BOXMINUS, SC_MARK_BOXPLUS, SC_MARK_VLINE, SC_MARK_LCORNER, SC_MARK_BOXPLUSCONNECTED,
     SC_MARK_BOXMINUSCONNECTED, SC_MARK_TCORNER},
};

void CheckMenu(Command command, bool on) {
  if (Shell().menu) CheckMenuItem(Shell().menu, Id(command), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace

void SetUpView(HWND view, std::string_view path) {
  if (!view) return;
  EditorOptions options = LoadEditorOptions(Shell().settings, "");
  FoldingOptions folding = LoadFoldingOptions(Shell().settings);
  const ColorOptions& colours = Shell().colours;
  const StyleGroup& base = colours[Style::Default];

  const std::string baseFont = DrawnFace(base.FontName);
  Sci(view, SCI_STYLESETFONT, STYLE_DEFAULT, reinterpret_cast<LPARAM>(baseFont.c_str()));
  Sci(view, SCI_STYLESETSIZE, STYLE_DEFAULT, base.FontSize);
  SetCharset(view, STYLE_DEFAULT, base.FontCharset);
  Sci(view, SCI_STYLESETBOLD, STYLE_DEFAULT, base.FontBold != 0);
  Sci(view, SCI_STYLESETITALIC, STYLE_DEFAULT, base.FontItalic != 0);
  Sci(view, SCI_STYLESETUNDERLINE, STYLE_DEFAULT, base.FontUnderline != 0);
  Sci(view, SCI_STYLESETFORE, STYLE_DEFAULT, base.ForeColor);
  Sci(view, SCI_STYLESETBACK, STYLE_DEFAULT, base.BackColor);
  // The console follows the colour options whenever a view does.
  ApplyConsoleStyle();
  Sci(view, SCI_STYLECLEARALL);
  SetStyle(view, STYLE_LINENUMBER, colours[Style::LineNumber], colours, false);

  // No lexer until the engine gives one; the styles it will colour with are set here.
  Sci(view, SCI_SETILEXER, 0, 0);
  std::string ext = UpperExtension(path);
  if (ext == "K" || ext == "KL" || ext == "KVR" || ext == "DEC") {
    if (options.SyntaxHighlighting == 1) {
      const std::pair<int, Style> styles[] = {{17, Style::Function}, {1, Style::Comment}, {3, Style::Keyword},
                                              {13, Style::Constant}, {14, Style::Asm},    {2, Style::Number},
                                              {6, Style::Operator},  {4, Style::String},  {16, Style::String}};
      for (auto [number, group] : styles) SetStyle(view, number, colours[group], colours, true);
    }
  } else if (ext == "ASM") {
    const std::pair<int, Style> styles[] = {{1, Style::Comment},
                                            {2, Style::Number},
                                            {3, Style::String},
                                            {4, Style::Operator},
                                            {6, Style::Keyword},
                                            {12, Style::String},
                                            {7, Style::AsmFpuInstruction},
                                            {8, Style::AsmRegister},
                                            {9, Style::AsmDirective},
                                            {10, Style::AsmDirectiveOperand},
                                            {14, Style::AsmExtendedInstruction}};
    for (auto [number, group] : styles) SetStyle(view, number, colours[group], colours, true);
    Sci(view, SCI_STYLESETBACK, 13, 0xE0C0E0);
    Sci(view, SCI_STYLESETEOLFILLED, 13, 1);
    Sci(view, SCI_STYLESETFORE, 11, 0x808080);
    Sci(view, SCI_STYLESETFORE, 13, 0);
  }

  Sci(view, SCI_SETCARETFORE, colours.CaretForeColor);
  // The back colour first: setting it turns the caret line on, which the option may not want.
  Sci(view, SCI_SETCARETLINEBACK, colours.CaretLineBackColor);
  Sci(view, SCI_SETCARETLINEVISIBLE, options.ShowCaretLine == 1);
  Sci(view, SCI_SETSELFORE, 1, colours.SelectionForeColor);
  Sci(view, SCI_SETSELBACK, 1, colours.SelectionBackColor);

  Sci(view, SCI_SETUSETABS, options.UseTabs == 1);
  CheckMenu(Command::UseTabs, options.UseTabs == 1);
  Sci(view, SCI_SETTABWIDTH, options.TabSize);
  CheckMenu(Command::AutoIndent, options.AutoIndent == 1);
  Sci(view, SCI_SETINDENT, options.IndentSize);

  Sci(view, SCI_SETINDENTATIONGUIDES, options.IndentGuides == 1 ? SC_IV_LOOKBOTH : SC_IV_NONE);
  CheckMenu(Command::IndentGuides, options.IndentGuides == 1);
  Sci(view, SCI_STYLESETFORE, STYLE_INDENTGUIDE, colours.IndentGuideForeColor);
  Sci(view, SCI_STYLESETBACK, STYLE_INDENTGUIDE, colours.IndentGuideBackColor);

  Sci(view, SCI_SETEDGEMODE, options.EdgeColumn == 1 ? EDGE_LINE : EDGE_NONE);
  CheckMenu(Command::Edge, options.EdgeColumn == 1);
  Sci(view, SCI_SETEDGECOLUMN, options.EdgeWidth);
  Sci(view, SCI_SETEDGECOLOUR, colours.EdgeForeColor);

  Sci(view, SCI_SETVIEWWS, options.WhiteSpace == 1 ? SCWS_VISIBLEALWAYS : SCWS_INVISIBLE);
  CheckMenu(Command::WhiteSpace, options.WhiteSpace == 1);
  Sci(view, SCI_SETWHITESPACEFORE, 1, colours.WhitespaceForeColor);
  Sci(view, SCI_SETWHITESPACEBACK, 1, colours.WhitespaceBackColor);
  Sci(view, SCI_SETVIEWEOL, options.EndOfLine == 1);
  CheckMenu(Command::EndOfLine, options.EndOfLine == 1);
  Sci(view, SCI_SETZOOM, options.Magnification);

  Sci(view, SCI_SETMARGINTYPEN, 0, SC_MARGIN_NUMBER);
  Sci(view, SCI_SETMARGINSENSITIVEN, 0, 1);
  Sci(view, SCI_SETMARGINWIDTHN, 0, options.LineNumbers == 1 ? options.LineNumbersWidth : 0);
  CheckMenu(Command::LineNumbers, options.LineNumbers == 1);

  Sci(view, SCI_SETMARGINTYPEN, 1, SC_MARGIN_SYMBOL);
  Sci(view, SCI_SETMARGINMASKN, 1, 1);
  Sci(view, SCI_SETMARGINSENSITIVEN, 1, 1);
  Sci(view, SCI_SETMARGINWIDTHN, 1, 16);
  Sci(view, SCI_MARKERDEFINE, 0, SC_MARK_BOOKMARK);
  Sci(view, SCI_MARKERSETBACK, 0, 0x0000FF);
  Sci(view, SCI_MARKERSETFORE, 0, 0x0000FF);

  Sci(view, SCI_SETMARGINTYPEN, 2, SC_MARGIN_SYMBOL);
  Sci(view, SCI_SETMARGINMASKN, 2, SC_MASK_FOLDERS);
  Sci(view, SCI_SETMARGINSENSITIVEN, 2, 1);
  Sci(view, SCI_SETMARGINWIDTHN, 2, options.Margin == 1 ? options.MarginWidth : 0);
  CheckMenu(Command::Margin, options.Margin == 1);
  int symbol = folding.FoldingSymbol >= 1 && folding.FoldingSymbol <= 4 ? folding.FoldingSymbol : 4;
  const FolderMarkers& m = kFolderMarkers[symbol - 1];
  const std::pair<int, int> markers[] = {{SC_MARKNUM_FOLDEROPEN, m.open},      {SC_MARKNUM_FOLDER, m.folder},
                                         {SC_MARKNUM_FOLDERSUB, m.sub},        {SC_MARKNUM_FOLDERTAIL, m.tail},
                                         {SC_MARKNUM_FOLDEREND, m.end},        {SC_MARKNUM_FOLDEROPENMID, m.openMid},
                                         {SC_MARKNUM_FOLDERMIDTAIL, m.midTail}};
  for (auto [number, shape] : markers) {
    Sci(view, SCI_MARKERDEFINE, number, shape);
    bool open = number == SC_MARKNUM_FOLDEROPEN || number == SC_MARKNUM_FOLDEROPENMID;
    Sci(view, SCI_MARKERSETFORE, number, open ? colours.FoldOpenForeColor : colours.FoldForeColor);
    Sci(view, SCI_MARKERSETBACK, number, open ? colours.FoldOpenBackColor : colours.FoldBackColor);
  }
  // A line is drawn below a contracted fold.
  Sci(view, SCI_SETFOLDFLAGS, SC_FOLDFLAG_LINEAFTER_CONTRACTED);
  Sci(view, SCI_SETFOLDMARGINCOLOUR, 1, colours.FoldMarginForeColor);
  Sci(view, SCI_SETFOLDMARGINHICOLOUR, 1, colours.FoldMarginBackColor);

  static constexpr char kWordCharacters[] = "._$@%abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  Sci(view, SCI_SETWORDCHARS, 0, reinterpret_cast<LPARAM>(kWordCharacters));
  // The document shows its own context menu; the component's would hide it.
  Sci(view, SCI_USEPOPUP, SC_POPUP_NEVER);

  if (Shell().hooks.setUpView) Shell().hooks.setUpView(view, path);
}

}  // namespace quade
