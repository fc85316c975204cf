// The editor's commands: every ID that reaches the main window as WM_COMMAND, with the text and the icons that
// the menus show for it, the keys that the accelerator table binds to it and the side that runs it. The menus,
// the accelerators, the toolbar, the context menus and the tests all name a command by this table, so that a
// command is added or changed in one row.
//
// The frame's child controls share the numbers of WM_COMMAND with the commands, so their IDs stand here too and
// the compiler checks that no two of either kind meet.

#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace quade {

enum class Command : int {
  // Not a command: a separator between the groups of a menu.
  Separator = 0,
  // Escape in the function finder or the find band, which the frame's dialog handling turns into IDCANCEL.
  Escape = 2,
  // File
  FileMenu = 3200,
  NewFile = 3202,
  OpenFile = 3203,
  SaveFile = 3205,
  SaveFileAs = 3206,
  PageSetup = 3207,
  PrintFile = 3209,
  CloseFile = 3210,
  CloseAllFiles = 3211,
  ReloadFile = 3214,
  ToolbarPrint = 3215,
  OpenAsmFile = 3216,
  RenameFile = 3217,
  DeleteFile = 3218,
  DeleteProjectFiles = 3219,
  CopyToClipboard = 3220,
  CopyFilePath = 3221,
  CopyFileName = 3222,
  CopyDirPath = 3223,
  ApplyTabColor = 3224,
  TabColor1 = 3225,
  TabColor2 = 3226,
  TabColor3 = 3227,
  TabColor4 = 3228,
  TabColor5 = 3229,
  ViewHexdump = 3230,
  // An item that the menus draw as a separator, as they draw item 0.
  SeparatorItem = 3259,
  ExploreHere = 3260,
  CommandPrompt = 3261,
  Exit = 3262,
  // Edit
  EditMenu = 3300,
  Undo = 3301,
  Redo = 3302,
  Clear = 3303,
  ClearAll = 3304,
  Cut = 3305,
  Copy = 3306,
  Paste = 3307,
  SelectAll = 3308,
  BlockComment = 3309,
  BlockUncomment = 3310,
  DeleteLine = 3312,
  AutoComplete = 3313,
  TemplateCode = 3314,
  SaveAsHtml = 3315,
  UpperCase = 3316,
  LowerCase = 3317,
  CompleteWord = 3318,
  FormatText = 3319,
  SortFunctions = 3320,
  BlockIndent = 3321,
  BlockUnindent = 3322,
  // Four keys taken from the view that do nothing yet.
  ReservedCtrlShiftUp = 3323,
  ReservedCtrlShiftDown = 3324,
  ReservedCtrlAltUp = 3325,
  ReservedCtrlAltDown = 3326,
  SpacesToTabs = 3327,
  TabsToSpaces = 3328,
  DuplicateLine = 3329,
  InsertLine = 3330,
  SearchWeb = 3331,
  InsertBreakpoint = 3332,
  // Search
  SearchMenu = 3350,
  Find = 3351,
  FindNext = 3352,
  Replace = 3353,
  GotoLine = 3354,
  ToggleBookmark = 3355,
  NextBookmark = 3356,
  PrevBookmark = 3357,
  DeleteBookmarks = 3358,
  Explore = 3360,
  ExplorerSearch = 3361,
  FindInFiles = 3362,
  FindBackwards = 3363,
  FindAgain = 3364,
  // View
  ViewMenu = 3400,
  ToggleFunction = 3401,
  ToggleFunctionBelow = 3402,
  FoldAll = 3403,
  ExpandAll = 3404,
  UseTabs = 3405,
  AutoIndent = 3406,
  LineNumbers = 3407,
  Margin = 3408,
  IndentGuides = 3409,
  EndOfLine = 3410,
  ZoomIn = 3411,
  ZoomOut = 3412,
  WhiteSpace = 3413,
  Edge = 3414,
  EolToCrLf = 3415,
  EolToCr = 3416,
  EolToLf = 3417,
  ShowFunctionName = 3418,
  // Run
  RunMenu = 3430,
  Compile = 3431,
  Build = 3432,
  BuildDebug = 3433,
  RunGobug = 3434,
  CommandLine = 3435,
  Execute = 3436,
  CompileAsLib = 3437,
  // Window
  WindowMenu = 3450,
  TileHorizontal = 3451,
  TileVertical = 3452,
  Cascade = 3453,
  ArrangeIcons = 3454,
  CloseAll = 3455,
  SwitchWindow = 3456,
  RestoreMainWindow = 3457,
  ShowConsole = 3458,
  HideConsole = 3459,
  ShowBrowser = 3460,
  HideBrowser = 3461,
  // Options
  OptionsMenu = 3500,
  EditorOptions = 3501,
  CompilerOptions = 3502,
  ColorOptions = 3503,
  ToolsOptions = 3504,
  FoldingOptions = 3505,
  PrintingOptions = 3506,
  // Tools
  ToolsMenu = 3520,
  DialogEditor = 3526,
  LangHelp = 3531,
  EditorHelp = 3532,
  Win32Help = 3533,
  RcHelp = 3534,
  GoAsmHelp = 3535,
  GoBugHelp = 3536,
  WinKHelp = 3537,
  Calculator = 3542,
  CharMap = 3543,
  Lintdefs = 3545,
  StaticLibrary = 3546,
  // Help
  HelpMenu = 3550,
  Help = 3551,
  About = 3552,
  HomePage = 3554,
  WebSearchPage = 3556,
  EmailUs = 3557,
  // Code
  CodeMenu = 3600,
  NewFunction = 3601,
  DeleteFunction = 3602,
  CloneFunction = 3604,
  ImportFunction = 3605,
  MsgBoxBuilder = 3606,
  // The document's context menu
  GotoFunction = 3702,
  GotoLastPosition = 3703,
  // Macro
  MacroMenu = 3800,
  MacroRecord = 3801,
  MacroStop = 3802,
  MacroPlay = 3803,
  // The console's context menu
  JumpToError = 3900,
  CopyConsole = 3901,
  CopyConsoleLine = 3902,
  ClearConsole = 3903,
  CloseConsole = 3904,
  // The function browser's context menu
  UpdateBrowser = 3920,
  CloseBrowser = 3921,
  RecentFiles = 4000,
};

// The frame's windows and the find band's controls, by their control IDs.
enum class Control : int {
  Toolbar = 3100,
  View = 3101,
  FunctionFinder = 3102,
  Tabs = 3103,
  ConsoleList = 3104,
  Splitter = 3105,
  Status = 3106,
  PanelRule = 3107,
  PanelFolderLabel = 3108,
  PanelTextLabel = 3109,
  PanelFilterLabel = 3110,
  PanelFolder = 3111,
  PanelText = 3112,
  PanelFilters = 3113,
  PanelSearchNow = 3114,
  PanelTopRule = 3115,
  PanelTitle = 3116,
  PanelBrowse = 3117,
  PanelClose = 3118,
  PanelSubfolders = 3119,
  PanelWholeWords = 3120,
  Browser = 3140,
  MdiClient = 3244,
  // The window list of the Window menu numbers the documents from here, above every command, so that Enter (1)
  // and Escape (2) never reach a document through it.
  FirstDocument = 50000,
};

constexpr int Id(Command command) { return static_cast<int>(command); }
constexpr int Id(Control control) { return static_cast<int>(control); }

// The commands that the menus make at run time, as ranges of IDs.
struct CommandRange {
  int first, last;
  constexpr bool Holds(int id) const { return id >= first && id <= last; }
};
constexpr CommandRange kRecentFileCommands{4001, 4020};  // entry n of the recent files is 4000 + n
constexpr CommandRange kToolFileCommands{4100, 4999};    // entry n of the tools folder is 4100 + n
constexpr CommandRange kTemplateCommands{6000, 6999};    // entry n of the template list is 6000 + n

// Who runs a command.
enum class Handler : uint8_t {
  Shell,     // the shell's dispatcher, from the menu bar, a key, the toolbar or a context menu
  Engine,    // the editing engine, which the shell hands every command it does not run itself
  Console,   // the console window, which tracks its own menu
  MenuOnly,  // the ID names a popup or a submenu, or draws a separator; choosing it does nothing
  NoAction,  // its key is taken from the view, or its ID is reserved, and nothing happens yet
};

// Whether the accelerator shown in the menu is one of the table's keys.
enum class Binding : uint8_t {
  Table,  // the accelerator table binds it, so it reaches the main window wherever the focus is
  View,   // the view's own key binding does it; the table leaves the key to the view
};

struct CommandRow {
  Command id;
  const char* label;        // with "&" before the mnemonic; empty when the menu sets the text at run time
  const char* accelerator;  // shown after the label; empty for none
  int tile;                 // the tile of the toolbar strips the menus show; -1 none, kSwatchTile a colour square
  int icon;                 // the entry of the 16-pixel icon list; -1 none
  Handler handler;
  Binding binding = Binding::Table;
  const char* hiddenKey = "";  // a key the table binds as well, which no menu shows
};

constexpr int kSwatchTile = 500;

namespace detail {
using enum Command;
using H = Handler;
constexpr Binding kViewKey = Binding::View;

constexpr CommandRow kCommandRows[] = {
    {Escape, "", "", -1, -1, H::Shell},
    // File
    {FileMenu, "&File", "", -1, -1, H::MenuOnly},
    {NewFile, "&New", "Ctrl+N", 1, 0, H::Shell},
    {OpenFile, "&Open...", "Ctrl+O", 2, 1, H::Shell},
    {SaveFile, "&Save", "Ctrl+S", 3, 2, H::Shell},
    {SaveFileAs, "Save File &As...", "", 4, 3, H::Shell},
    {SaveAsHtml, "Save File As &Html...", "", 32, 22, H::Engine},
    {CloseFile, "&Close", "Ctrl+F4", 5, 5, H::Shell},
    {CloseAllFiles, "Close A&ll Files", "", 6, 21, H::Shell},
    {PageSetup, "Page Set&up...", "", 7, 23, H::Shell},
    {PrintFile, "&Print File...", "Ctrl+P", 9, 18, H::Shell},
    {ToolbarPrint, "", "", 9, 18, H::Shell},
    {RecentFiles, "&Recent Files", "", 2, 24, H::Shell},
    {ExploreHere, "&Explore Here", "Ctrl+Shift+E", 116, 25, H::Shell},
    {CommandPrompt, "Comman&d Prompt", "F7", 10, 26, H::Shell},
    {Exit, "E&xit", "Alt+F4", 11, 27, H::Shell, Binding::Table, "Alt+X"},
    {SeparatorItem, "", "", -1, -1, H::MenuOnly},
    // Edit
    {EditMenu, "&Edit", "", -1, -1, H::MenuOnly},
    {Undo, "U&ndo", "Ctrl+Z", 12, 6, H::Shell, kViewKey},
    {Redo, "Red&o", "Ctrl+Shift+Z", 13, 7, H::Shell},
    {DeleteLine, "&Delete Line", "Ctrl+Y", 14, 28, H::Shell},
    {DuplicateLine, "Duplicate Line", "Ctrl+D", 102, 29, H::Shell},
    {InsertLine, "Insert Line", "Ctrl+I", 36, 30, H::Shell},
    {Clear, "Clea&r", "", 15, 31, H::Shell},
    {ClearAll, "Cl&ear All", "", 16, 32, H::Shell},
    {Cut, "Cu&t", "Ctrl+X", 17, 8, H::Shell, kViewKey},
    {Copy, "&Copy", "Ctrl+C", 18, 9, H::Shell, kViewKey},
    {Paste, "&Paste", "Ctrl+V", 19, 10, H::Shell, kViewKey},
    {SelectAll, "Select &All", "Ctrl+A", 21, 33, H::Shell, kViewKey},
    {BlockIndent, "Block &Indent", "Tab", 24, 34, H::Shell, kViewKey},
    {BlockUnindent, "Block Unindent", "Shift+Tab", 25, 35, H::Shell, kViewKey},
    {BlockComment, "&Block Comment", "Ctrl+Q", 22, 36, H::Engine},
    {BlockUncomment, "Bloc&k Uncomment", "Ctrl+Shift+Q", 23, 37, H::Engine},
    {FormatText, "&Format Text", "Ctrl+B", 26, 38, H::Engine},
    {SortFunctions, "&Sort Functions + Declarations", "", 36, 39, H::Engine},
    {UpperCase, "Selection to &Upper Case", "Ctrl+U", 28, 40, H::Engine},
    {LowerCase, "Selection to &Lower Case", "Ctrl+L", 29, 41, H::Engine},
    {AutoComplete, "", "", -1, -1, H::Engine, Binding::Table, "Ctrl+Enter"},
    {CompleteWord, "", "", -1, -1, H::Engine, Binding::Table, "Ctrl+Space"},
    {ReservedCtrlShiftUp, "", "", -1, -1, H::NoAction, Binding::Table, "Ctrl+Shift+Up"},
    {ReservedCtrlShiftDown, "", "", -1, -1, H::NoAction, Binding::Table, "Ctrl+Shift+Down"},
    {ReservedCtrlAltUp, "", "", -1, -1, H::NoAction, Binding::Table, "Ctrl+Alt+Up"},
    {ReservedCtrlAltDown, "", "", -1, -1, H::NoAction, Binding::Table, "Ctrl+Alt+Down"},
    // Search
    {SearchMenu, "&Search", "", -1, -1, H::MenuOnly},
    {Find, "&Find...", "Ctrl+F", 33, 11, H::Engine},
    {FindNext, "Find &Next", "F3", 34, 42, H::Engine},
    {FindBackwards, "Find &Backwards", "Shift+F3", 125, 43, H::Engine},
    {FindAgain, "", "", -1, -1, H::Engine},
    {Replace, "Find and R&eplace...", "Ctrl+R", 35, 12, H::Engine},
    {GotoLine, "&Go to Line...", "Ctrl+G", 36, 44, H::Engine},
    {ToggleBookmark, "Toggle Bookmark", "Ctrl+F2", 37, 45, H::Shell},
    {NextBookmark, "Next Bookmark", "F2", 38, 46, H::Shell},
    {PrevBookmark, "Previous Bookmark", "Shift+F2", 39, 47, H::Shell},
    {DeleteBookmarks, "Delete Bookmarks", "Ctrl+Shift+F2", 40, 48, H::Shell},
    {Explore, "E&xplore...", "Ctrl+Shift+O", 116, 49, H::Shell},
    {ExplorerSearch, "Explorer &Search...", "Ctrl+Alt+F", 122, 25, H::Shell},
    {FindInFiles, "Find &in Files...", "Alt+Shift+F", 123, 50, H::Engine},
    // Code
    {CodeMenu, "&Code", "", -1, -1, H::MenuOnly},
    {NewFunction, "&New Function", "", 31, 51, H::Engine},
    {DeleteFunction, "&Delete Function", "", 31, 52, H::Engine},
    {CloneFunction, "&Clone Function", "", 31, 53, H::Engine},
    {ImportFunction, "&Import Function", "", 31, 54, H::Engine},
    {TemplateCode, "&Template Code", "", 31, 55, H::MenuOnly},
    {MsgBoxBuilder, "&Message Box Builder", "Ctrl+M", 121, 56, H::Engine},
    // Macro
    {MacroMenu, "&Macro", "", -1, -1, H::MenuOnly},
    {MacroRecord, "Macro &Record", "", 128, 57, H::Engine},
    {MacroStop, "Macro &Stop Recording", "", 127, 58, H::Engine},
    {MacroPlay, "Macro &Play", "F12", 126, 59, H::Engine},
    // Run
    {RunMenu, "&Run", "", -1, -1, H::MenuOnly},
    {Compile, "&Compile", "F9", 42, 13, H::Engine},
    {CompileAsLib, "Compile As &Library (DLL)", "Shift+F9", 65, 104, H::Engine},
    {Build, "&Build", "F10", 91, 14, H::Engine},
    {Execute, "E&xecute Without Compiling", "F11", 43, 15, H::Engine},
    {BuildDebug, "Build &Debug", "F5", 44, 16, H::Engine},
    {RunGobug, "Run &Gobug", "F6", 47, 17, H::Engine},
    {CommandLine, "Co&mmand Line...", "", 46, 60, H::Engine},
    {OpenAsmFile, "&View Assembly File", "", 2, 98, H::Engine},
    {ViewHexdump, "&View Hexdump File", "", 82, 108, H::Engine},
    // View
    {ViewMenu, "&View", "", -1, -1, H::MenuOnly},
    {ToggleFunction, "Toggle &Current Function", "F8", 48, 61, H::Engine},
    {ToggleFunctionBelow, "Toggle Current Function and All &Below", "Ctrl+F8", 49, 62, H::Engine},
    {FoldAll, "&Fold All Functions", "Alt+F8", 50, 63, H::Engine},
    {ExpandAll, "&Expand All Functions", "Shift+F8", 51, 64, H::Engine},
    {ZoomIn, "&Zoom In", "Ctrl+F5", 52, 65, H::Shell},
    {ZoomOut, "Zoom &Out", "Ctrl+Shift+F5", 53, 66, H::Shell},
    {UseTabs, "Use &Tabs", "Ctrl+Shift+T", -1, -1, H::Shell, kViewKey},
    {AutoIndent, "&Auto Indentation", "Ctrl+Shift+A", -1, -1, H::Shell},
    {LineNumbers, "&Line Numbers", "Ctrl+Shift+L", -1, -1, H::Shell},
    {Margin, "&Margin", "Ctrl+Shift+M", -1, -1, H::Shell},
    {IndentGuides, "&Indentation Guides", "Ctrl+Shift+I", -1, -1, H::Shell},
    {WhiteSpace, "&Whitespace", "Ctrl+Shift+W", -1, -1, H::Shell},
    {EndOfLine, "En&d of Line", "Ctrl+Shift+D", -1, -1, H::Shell},
    {Edge, "Ed&ge", "Ctrl+Shift+G", -1, -1, H::Shell},
    {ShowFunctionName, "Show Function &Name", "Ctrl+Shift+N", -1, -1, H::Shell},
    {EolToCrLf, "Convert End of Line Characters to CRLF", "", 54, 68, H::Shell},
    {EolToCr, "Convert End of Line Characters to CR", "", 55, 68, H::Shell},
    {EolToLf, "Convert End of Line Characters to LF", "", 56, 68, H::Shell},
    {SpacesToTabs, "Replace Spaces with Tabs", "", 120, 69, H::Engine},
    {TabsToSpaces, "Replace Tabs with Spaces", "", 119, 69, H::Engine},
    // Window
    {WindowMenu, "&Window", "", -1, -1, H::MenuOnly},
    {Cascade, "&Cascade", "", 57, 70, H::Shell},
    {TileHorizontal, "Tile &Horizontal", "", 58, 71, H::Shell},
    {TileVertical, "Tile &Vertical", "", 59, 72, H::Shell},
    {RestoreMainWindow, "&Restore Main Window Size", "", 60, 73, H::Shell},
    {SwitchWindow, "&Switch Window", "Ctrl+W", 61, 74, H::Shell},
    {ArrangeIcons, "Arrange &Icons", "", 62, 75, H::Shell},
    {CloseAll, "Close &All", "", 63, 76, H::Shell},
    {ShowConsole, "Show Console Window", "Ctrl+Shift+S", 60, 77, H::Shell},
    {HideConsole, "Hide Console Window", "Ctrl+Shift+H", 63, 102, H::Shell},
    {ShowBrowser, "Show Function &Browser", "Ctrl+Shift+B", 60, 78, H::Shell},
    {HideBrowser, "Hide Function Br&owser", "Ctrl+Alt+B", 63, 79, H::Shell},
    // Options
    {OptionsMenu, "&Options", "", -1, -1, H::MenuOnly},
    {EditorOptions, "&Editor...", "", 64, 80, H::Shell},
    {CompilerOptions, "&Compiler...", "", 65, 81, H::Shell},
    {ColorOptions, "C&olors and Fonts...", "", 66, 82, H::Shell},
    {FoldingOptions, "&Folding...", "", 100, 84, H::Shell},
    {PrintingOptions, "&Printing...", "", 9, 18, H::Shell},
    {ToolsOptions, "", "", -1, -1, H::NoAction},
    // Tools
    {ToolsMenu, "&Tools", "", -1, -1, H::MenuOnly},
    {DialogEditor, "&Dialog Editor", "", 77, 85, H::Shell},
    {Calculator, "&Calculator", "", 84, 86, H::Shell},
    {Lintdefs, "Check &dec File", "", 94, 87, H::Engine},
    {StaticLibrary, "&Build Static Library", "", 94, 87, H::Engine},
    // Help
    {HelpMenu, "&Help", "", -1, -1, H::MenuOnly},
    {Help, "&Help", "F1", 85, 19, H::Shell},
    {LangHelp, "Kova HTML Help", "", 87, 88, H::Shell},
    {EditorHelp, "QUADE HTML Help", "", 87, 88, H::Shell},
    {GoAsmHelp, "GoAsm HTML Help", "", 87, 88, H::Shell},
    {GoBugHelp, "GoBug HTML Help", "", 87, 88, H::Shell},
    {Win32Help, "Win32 Help", "", 87, 88, H::Shell},
    {WinKHelp, "WinK Help", "", 87, 88, H::Shell},
    {RcHelp, "Resource Help", "", 87, 88, H::Shell},
    {HomePage, "&Kova Home Page", "", 113, 89, H::Shell},
    {WebSearchPage, "&Google", "", 115, 90, H::Shell},
    {EmailUs, "", "", 109, 20, H::Shell},
    {About, "&About QUADE", "", 86, 91, H::Shell},
    // Context menus only
    {ReloadFile, "Reload File", "", 108, 4, H::Shell},
    {RenameFile, "Rename File", "", 121, 92, H::Shell},
    {DeleteFile, "Delete File", "", 63, 93, H::Shell},
    {DeleteProjectFiles, "Del + Del All Project Files", "", 96, 94, H::Shell},
    {CopyToClipboard, "Copy To Clipboard", "", 19, 95, H::MenuOnly},
    {CopyFilePath, "Copy File Path", "", 19, 95, H::Shell},
    {CopyFileName, "Copy File Name", "", 19, 95, H::Shell},
    {CopyDirPath, "Copy Directory Path", "", 19, 95, H::Shell},
    {ApplyTabColor, "Apply Color to Tab", "", 62, 96, H::MenuOnly},
    {TabColor1, "Apply Color 1", "", kSwatchTile, kSwatchTile, H::Shell},
    {TabColor2, "Apply Color 2", "", kSwatchTile, kSwatchTile, H::Shell},
    {TabColor3, "Apply Color 3", "", kSwatchTile, kSwatchTile, H::Shell},
    {TabColor4, "Apply Color 4", "", kSwatchTile, kSwatchTile, H::Shell},
    {TabColor5, "Apply Color 5", "", kSwatchTile, kSwatchTile, H::Shell},
    {InsertBreakpoint, "Insert Breakpoint", "", 45, 99, H::Shell},
    {CharMap, "C&haracter Map", "Ctrl+Shift+K", 117, 97, H::Engine},
    {GotoFunction, "", "", 33, 100, H::Shell, Binding::Table, "Ctrl+F7"},
    {SearchWeb, "", "", 115, 101, H::Shell},
    {GotoLastPosition, "Goto Last Position", "", 61, 105, H::Shell, Binding::Table, "Shift+F7"},
    {JumpToError, "Jump To Line Error", "", 36, 28, H::Console},
    {CopyConsole, "Copy Contents To Clipboard", "", 18, 10, H::Console},
    {CopyConsoleLine, "Copy Selected Line To Clipboard", "", 0, 44, H::Console},
    {ClearConsole, "Clear Console Window", "", 26, 31, H::Console},
    {CloseConsole, "Hide Console Window", "", 63, 102, H::Console},
    {UpdateBrowser, "Update Function Browser", "", 108, 103, H::Engine, Binding::Table, "Ctrl+Shift+U"},
    {CloseBrowser, "Hide Function Browser", "", 63, 102, H::Shell},
};

}  // namespace detail

constexpr std::span<const CommandRow> CommandRows() { return detail::kCommandRows; }

// The row of a command; null for an ID that is none of the table's (the ranges included).
constexpr const CommandRow* FindCommand(int id) {
  for (const CommandRow& row : detail::kCommandRows)
    if (Id(row.id) == id) return &row;
  return nullptr;
}
constexpr const CommandRow& RowOf(Command command) { return *FindCommand(Id(command)); }

// A key of the accelerator table: the modifiers and a virtual-key code (letters are their capitals).
struct Key {
  bool control = false, shift = false, alt = false;
  int code = 0;  // 0 for a text that names no key
};

// The key that a shortcut text such as "Ctrl+Shift+F5" or "Alt+Shift+F" names.
constexpr Key ParseKey(std::string_view text) {
  Key key;
  for (;;) {
    size_t plus = text.find('+');
    if (plus == std::string_view::npos) break;
    std::string_view modifier = text.substr(0, plus);
    if (modifier == "Ctrl") {
      key.control = true;
    } else if (modifier == "Shift") {
      key.shift = true;
    } else if (modifier == "Alt") {
      key.alt = true;
    } else {
      return {};
    }
    text.remove_prefix(plus + 1);
  }
  constexpr struct {
    std::string_view name;
    int code;
  } kNamed[] = {{"Enter", 0x0D}, {"Space", 0x20}, {"Up", 0x26}, {"Down", 0x28}, {"Tab", 0x09}};
  for (const auto& named : kNamed)
    if (text == named.name) key.code = named.code;
  if (text.size() == 1 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= '0' && text[0] <= '9')))
    key.code = static_cast<unsigned char>(text[0]);
  if (text.size() >= 2 && text[0] == 'F') {
    int n = 0;
    for (char c : text.substr(1)) n = c >= '0' && c <= '9' && n < 100 ? n * 10 + (c - '0') : 100;
    if (n >= 1 && n <= 24) key.code = 0x70 + n - 1;  // F1 is VK_F1
  }
  return key.code ? key : Key{};
}

constexpr bool SameKey(Key a, Key b) {
  return a.control == b.control && a.shift == b.shift && a.alt == b.alt && a.code == b.code;
}

struct KeyBinding {
  Key key;
  Command command;
};

// The bindings of a row: its shown accelerator unless the view's own key does it, and its hidden key.
constexpr int BindingsOf(const CommandRow& row, KeyBinding out[2]) {
  int count = 0;
  if (*row.accelerator && row.binding == Binding::Table) out[count++] = {ParseKey(row.accelerator), row.id};
  if (*row.hiddenKey) out[count++] = {ParseKey(row.hiddenKey), row.id};
  return count;
}

constexpr int kAcceleratorCount = [] {
  int count = 0;
  for (const CommandRow& row : detail::kCommandRows) {
    KeyBinding bindings[2];
    count += BindingsOf(row, bindings);
  }
  return count;
}();

// The accelerator table, built from the rows.
constexpr auto AcceleratorTable() {
  std::array<KeyBinding, kAcceleratorCount> table{};
  int count = 0;
  for (const CommandRow& row : detail::kCommandRows) {
    KeyBinding bindings[2];
    for (int i = 0, n = BindingsOf(row, bindings); i < n; ++i) table[count++] = bindings[i];
  }
  return table;
}

namespace detail {

constexpr bool IdsAreUnique() {
  constexpr Control kControls[] = {
      Control::Toolbar,          Control::View,           Control::FunctionFinder,   Control::Tabs,
      Control::ConsoleList,      Control::Splitter,       Control::Status,           Control::PanelRule,
      Control::PanelFolderLabel, Control::PanelTextLabel, Control::PanelFilterLabel, Control::PanelFolder,
      Control::PanelText,        Control::PanelFilters,   Control::PanelSearchNow,   Control::PanelTopRule,
      Control::PanelTitle,       Control::PanelBrowse,    Control::PanelClose,       Control::PanelSubfolders,
      Control::PanelWholeWords,  Control::Browser,        Control::MdiClient,        Control::FirstDocument};
  for (size_t i = 0; i < std::size(kCommandRows); ++i) {
    const int id = Id(kCommandRows[i].id);
    for (size_t j = i + 1; j < std::size(kCommandRows); ++j)
      if (Id(kCommandRows[j].id) == id) return false;
    for (Control control : kControls)
      if (Id(control) == id) return false;
    for (CommandRange range : {kRecentFileCommands, kToolFileCommands, kTemplateCommands})
      if (range.Holds(id)) return false;
  }
  return true;
}

constexpr bool KeysAreUnique() {
  KeyBinding all[2 * std::size(kCommandRows)];
  int count = 0;
  for (const CommandRow& row : kCommandRows) count += BindingsOf(row, all + count);
  for (int i = 0; i < count; ++i) {
    if (all[i].key.code == 0) return false;
    for (int j = i + 1; j < count; ++j)
      if (SameKey(all[i].key, all[j].key)) return false;
  }
  return true;
}

constexpr bool ShownKeysParse() {
  return std::all_of(std::begin(kCommandRows), std::end(kCommandRows),
                     [](const CommandRow& row) { return !*row.accelerator || ParseKey(row.accelerator).code != 0; });
}

}  // namespace detail

static_assert(detail::IdsAreUnique(), "two commands or controls share an ID");
static_assert(detail::KeysAreUnique(), "a key is bound twice, or a key text names no key");
static_assert(detail::ShownKeysParse(), "an accelerator text names no key");

}  // namespace quade
