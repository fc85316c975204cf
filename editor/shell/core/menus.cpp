// The menus' layouts and the owner-drawn items' icons, as tables over the command table.

#include "editor/shell/core/menus.h"

#include <algorithm>

#include "editor/shell/core/bars.h"

namespace quade {
namespace {

using enum Command;
// Marks a break between groups in the tables below. It is an ordinary Command value, so code that
// walks a table has to tell it apart from the entries that run something.
constexpr Command S = Separator;

constexpr Command kFile[] = {NewFile,   OpenFile,  SaveFile, SaveFileAs,  SaveAsHtml, CloseFile,   CloseAllFiles, S,
                             PageSetup, PrintFile, S,        RecentFiles, S,          ExploreHere, CommandPrompt, Exit};
constexpr Command kEdit[] = {
    Undo,       Redo,          S,     DeleteLine, DuplicateLine, InsertLine,    Clear,        ClearAll,
    Cut,        Copy,          Paste, SelectAll,  BlockIndent,   BlockUnindent, BlockComment, BlockUncomment,
    FormatText, SortFunctions, S,     UpperCase,  LowerCase};
constexpr Command kSearch[] = {Find, FindNext,       FindBackwards,  Replace,      GotoLine,
                               S,    ToggleBookmark, NextBookmark,   PrevBookmark, DeleteBookmarks,
                               S,    Explore,        ExplorerSearch, FindInFiles};
constexpr Command kCode[] = {NewFunction, DeleteFunction, CloneFunction, ImportFunction, S, TemplateCode,
                             S,           MsgBoxBuilder};
constexpr Command kMacro[] = {MacroRecord, MacroStop, MacroPlay};
constexpr Command kRun[] = {Compile, CompileAsLib, Build, Execute,     S,          BuildDebug, RunGobug,
                            S,       CommandLine,  S,     OpenAsmFile, ViewHexdump};
constexpr Command kView[] = {ToggleFunction,
                             ToggleFunctionBelow,
                             FoldAll,
                             ExpandAll,
                             S,
                             ZoomIn,
                             ZoomOut,
                             S,
                             UseTabs,
                             AutoIndent,
                             LineNumbers,
                             Margin,
                             IndentGuides,
                             WhiteSpace,
                             EndOfLine,
                             Edge,
                             ShowFunctionName,
                             S,
                             EolToCrLf,
                             EolToCr,
                             EolToLf,
                             S,
                             SpacesToTabs,
                             TabsToSpaces};
constexpr Command kWindow[] = {
    Cascade, TileHorizontal, TileVertical, S, RestoreMainWindow, SwitchWindow, ArrangeIcons, CloseAll,
    S,       ShowConsole,    HideConsole,  S, ShowBrowser,       HideBrowser};
constexpr Command kOptions[] = {EditorOptions, CompilerOptions, ColorOptions, FoldingOptions, PrintingOptions};
constexpr Command kTools[] = {DialogEditor, Calculator, Lintdefs, StaticLibrary};
constexpr Command kHelp[] = {Help,     S,      LangHelp, EditorHelp, GoAsmHelp,     GoBugHelp, Win32Help,
                             WinKHelp, RcHelp, S,        HomePage,   WebSearchPage, S,         About};

// Each span takes its length from the array it is made of, so a command added to one of the tables
// above needs no change here.
constexpr Popup kBar[] = {{FileMenu, kFile},       {EditMenu, kEdit},   {SearchMenu, kSearch}, {CodeMenu, kCode},
                          {MacroMenu, kMacro},     {RunMenu, kRun},     {ViewMenu, kView},     {WindowMenu, kWindow},
                          {OptionsMenu, kOptions}, {ToolsMenu, kTools}, {HelpMenu, kHelp}};

constexpr Command kTabMenu[] = {NewFile,     OpenFile,
                                SaveFile,    SaveFileAs,
                                CloseFile,   CloseAllFiles,
                                ReloadFile,  RenameFile,
                                DeleteFile,  DeleteProjectFiles,
                                S,           CopyToClipboard,
                                S,           ApplyTabColor,
                                S,           Compile,
                                Build,       Execute,
                                S,           BuildDebug,
                                RunGobug,    S,
                                OpenAsmFile, ViewHexdump};
constexpr Command kCopies[] = {CopyFilePath, CopyFileName, CopyDirPath};
constexpr Command kColours[] = {TabColor1, TabColor2, TabColor3, TabColor4, TabColor5};
constexpr Command kConsoleMenu[] = {JumpToError, CopyConsole, CopyConsoleLine, ClearConsole, CloseConsole};
constexpr Command kDocumentMenu[] = {
    Undo,           Redo,          Cut,           Copy,      Paste,       Clear,         ClearAll,
    DeleteLine,     DuplicateLine, InsertLine,    SelectAll, BlockIndent, BlockUnindent, BlockComment,
    BlockUncomment, FormatText,    SortFunctions, UpperCase, LowerCase,   CharMap,       InsertBreakpoint};
// With a selection the line commands go; without one, those that need a selection.
constexpr Command kNeedSelection[] = {Cut,          Copy,           Clear,     BlockIndent, BlockUnindent,
                                      BlockComment, BlockUncomment, UpperCase, LowerCase};
// No command stands in both lists, as it would then fit neither state of the document. Those in
// neither list, such as Undo, Paste and SelectAll, fit both.
constexpr Command kNeedNoSelection[] = {DeleteLine, DuplicateLine, InsertLine, InsertBreakpoint};

bool Holds(std::span<const Command> commands, Command command) {
  return std::find(commands.begin(), commands.end(), command) != commands.end();
}

}  // namespace

// These accessors hand out views of arrays with static storage, so the spans stay valid for the
// whole run and nobody has to free or copy them.
std::span<const Popup> MenuBar() { return kBar; }
std::span<const Command> TabMenuItems() { return kTabMenu; }
std::span<const Command> CopyToClipboardItems() { return kCopies; }
std::span<const Command> TabColourItems() { return kColours; }
std::span<const Command> ConsoleMenuItems() { return kConsoleMenu; }
std::span<const Command> DocumentMenuItems() { return kDocumentMenu; }
bool NeedsSelection(Command command) { return Holds(kNeedSelection, command); }
bool NeedsNoSelection(Command command) { return Holds(kNeedNoSelection, command); }

std::string MenuLabel(const CommandRow& row) {
  std::string label = row.label;
  // The tab is added only when there is an accelerator. MenuItemLabel and MenuItemAccelerator take
  // the text apart again at that tab. A row without keys must hold an empty string, not a null
  // pointer, because the first character is read unconditionally.
  if (*row.accelerator) label += std::string("\t") + row.accelerator;
  return label;
}

// The command table is asked first, then the id ranges of the run-time items. The text matters
// only for tools entries, whose tile follows from the file name. An id found nowhere keeps -1 in
// both fields, meaning no image.
MenuImages MenuItemImages(int id, std::string_view text) {
  if (const CommandRow* row = FindCommand(id)) return {row->tile, row->icon};
  if (kRecentFileCommands.Holds(id)) return {2, 0};
  if (kToolFileCommands.Holds(id)) return {ToolBitmap(text), 0};
  if (kTemplateCommands.Holds(id)) return {0, 0};
  return {};
}

int ToolBitmap(std::string_view fileName) {
  size_t dot = fileName.rfind('.');
  std::string extension;
  // A backslash after the last dot means that the dot belongs to a folder: "C:\my.dir\readme" has
  // no extension and ends at the fallback tile. Only A to Z are folded to lower case, so
  // "Setup.EXE" is looked up as "exe" and gives 94.
  if (dot != std::string_view::npos && fileName.find('\\', dot) == std::string_view::npos)
    for (char c : fileName.substr(dot + 1)) extension += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  static constexpr struct {
    std::string_view extension;
    int bitmap;
  } kByExtension[] = {{"exe", 94}, {"bat", 77}, {"chm", 88}, {"txt", 31}, {"k", 31},  {"kl", 31},
                      {"kvr", 31}, {"c", 31},   {"h", 31},   {"dec", 31}, {"krt", 31}};
  for (const auto& row : kByExtension)
    if (row.extension == extension) return row.bitmap;
  // Names without an extension, or ending in a dot, arrive here too, since no row has an empty
  // extension.
  return 124;
}

// The order of the tests is the order of precedence: a check mark replaces whatever image the item
// has, even a colour swatch.
MenuIcon MenuItemIcon(MenuImages images, bool checked, bool iconSet) {
  constexpr int kCheckTile = 106, kCheckIcon = 67;
  if (checked) return iconSet ? MenuIcon{IconSource::IconList, kCheckIcon} : MenuIcon{IconSource::Strip, kCheckTile};
  // The swatch marker is tested before the index checks, so that it is not taken for the number of
  // a tile.
  if (images.bitmap == kSwatchTile) return {IconSource::Swatch, 0};
  // A missing tile hides the item's icon as well: {-1, 5} shows nothing in either set.
  if (images.bitmap < 0) return {};
  if (!iconSet) return {IconSource::Strip, images.bitmap};
  // An item with a tile but no icon stays blank in the icon set; it does not fall back to the
  // strip.
  return images.icon >= 0 ? MenuIcon{IconSource::IconList, images.icon} : MenuIcon{};
}

namespace {
// Control characters count as blanks along with the space. Without the unsigned cast, bytes from
// 0x80 up could be negative and would be cut off as blanks. The result is a view into the caller's
// text and lives no longer than that text.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}
}  // namespace

// Without a tab, find gives npos and substr then takes the whole text.
std::string_view MenuItemLabel(std::string_view text) { return Trimmed(text.substr(0, text.find('\t'))); }

std::string_view MenuItemAccelerator(std::string_view text) {
  size_t tab = text.find('\t');
  // The test for npos is needed: npos + 1 wraps to 0, so an item without a tab would return its
  // whole label as the accelerator.
  return tab == std::string_view::npos ? std::string_view() : Trimmed(text.substr(tab + 1));
}

// Expects one of the Apply Color ids. The distance from TabColor1 is the colour's index, so
// TabColor3 gives 2 as long as the ids follow one another.
uint32_t TabColourSwatch(int id) { return TabColours(id - Id(TabColor1)).accent; }

std::string RecentMenuLabel(int n, std::string_view path) {
  // The single "&" makes the first digit the mnemonic, so entries 10 to 19 share the "1" of the
  // first entry.
  std::string label = "&" + std::to_string(n) + " ";
  for (char c : path) {
    // With n = 3, "C:\R&D\a.k" becomes "&3 C:\R&&D\a.k".
    if (c == '&') label += '&';
    label += c;
  }
  return label;
}

}  // namespace quade
