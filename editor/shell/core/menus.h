// The one table of menu texts and the layout of the menu bar. Every menu of the editor takes the text and
// icons of a command from here, so a command reads the same wherever it appears.

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quade {

struct MenuText {
  int id;
  const char* label;        // with "&" before the mnemonic
  const char* accelerator;  // shown after a tab; empty for none
  int bitmap;               // tile of the toolbar strips; -1 none, 500 a colour swatch
  int icon;                 // entry of the 16-pixel icon list; -1 none
};

constexpr int kSeparator = 0;

struct Popup {
  int id;
  const char* caption;
  std::span<const int> items;  // command IDs; kSeparator between groups; 4000 and 3314 hold submenus
};

std::span<const MenuText> MenuTexts();
std::span<const Popup> MenuBar();
// The entry of a command, or null for an ID that has none (the dynamic ranges included).
const MenuText* FindMenuText(int id);
// The label with its accelerator text after a tab, as the menus show it.
std::string MenuLabel(const MenuText& text);
// The text of a recent-file item: its number, a blank and the path, with every "&" doubled so none is taken
// for a mnemonic.
std::string RecentMenuLabel(int n, std::string_view path);

// The tile and the icon an item shows, for the table's commands and for the dynamic ranges: recent files show
// the open folder, tools entries a tile by their extension, templates the first tile and icon.
struct MenuImages {
  int bitmap = -1, icon = -1;
};
MenuImages MenuItemImages(int id, std::string_view text);

// The tile of a tools-folder entry, by its extension.
int ToolBitmap(std::string_view fileName);

// What the icon column of an owner-drawn item shows in the chosen set.
enum class IconSource { None, Strip, IconList, Swatch };
struct MenuIcon {
  IconSource source = IconSource::None;
  int index = 0;
};
MenuIcon MenuItemIcon(MenuImages images, bool checked, bool iconSet);

// The label of an item's text (before the first tab) and its accelerator text (after it), each trimmed.
std::string_view MenuItemLabel(std::string_view text);
std::string_view MenuItemAccelerator(std::string_view text);

// The colour square of the Apply Color items 3225 to 3229, as 0x00BBGGRR.
uint32_t TabColourSwatch(int id);

// The commands of the document's and the tab strip's context menus, in order.
std::span<const int> TabMenuItems();

struct Accelerator {
  bool control, shift, alt;
  int key;  // a virtual-key code; letters are their capitals
  int command;
};
std::span<const Accelerator> Accelerators();

// Command IDs the shell itself names.
namespace command {
constexpr int NewFile = 3202, OpenFile = 3203, SaveFile = 3205, SaveFileAs = 3206, CloseFile = 3210,
              CloseAllFiles = 3211, PrintFile = 3209, ReloadFile = 3214, RenameFile = 3217, DeleteFile = 3218,
              DeleteProjectFiles = 3219, CopyFilePath = 3221, CopyFileName = 3222, CopyDirPath = 3223,
              ExploreHere = 3260, CommandPrompt = 3261, Exit = 3262, RecentFiles = 4000, RecentFirst = 4001,
              RecentLast = 4020, Undo = 3301, Redo = 3302, Clear = 3303, ClearAll = 3304, Cut = 3305, Copy = 3306,
              Paste = 3307, SelectAll = 3308, DeleteLine = 3312, DuplicateLine = 3329, InsertLine = 3330,
              ToggleBookmark = 3355, NextBookmark = 3356, PrevBookmark = 3357, DeleteBookmarks = 3358, ZoomIn = 3411,
              ZoomOut = 3412, UseTabs = 3405, AutoIndent = 3406, LineNumbers = 3407, Margin = 3408, IndentGuides = 3409,
              EndOfLine = 3410, WhiteSpace = 3413, Edge = 3414, ShowFunctionName = 3418, EolToCrLf = 3415,
              EolToCr = 3416, EolToLf = 3417, TileHorizontal = 3451, TileVertical = 3452, Cascade = 3453,
              ArrangeIcons = 3454, CloseAll = 3455, SwitchWindow = 3456, RestoreMainWindow = 3457, ShowConsole = 3458,
              HideConsole = 3459, ShowBrowser = 3460, HideBrowser = 3461, EditorOptions = 3501, CompilerOptions = 3502,
              ColorOptions = 3503, ToolsOptions = 3504, FoldingOptions = 3505, PrintingOptions = 3506,
              Calculator = 3542, DialogEditor = 3526, Help = 3551, About = 3552, LangHelp = 3531, EditorHelp = 3532,
              Win32Help = 3533, RcHelp = 3534, GoAsmHelp = 3535, GoBugHelp = 3536, WinKHelp = 3537, HomePage = 3554,
              WebSearchPage = 3556, EmailUs = 3557, SearchWeb = 3331, CharMap = 3543, GotoFunction = 3702,
              GotoLastPosition = 3703, JumpToError = 3900, CopyConsole = 3901, CopyConsoleLine = 3902,
              ClearConsole = 3903, CloseConsole = 3904, UpdateBrowser = 3920, CloseBrowser = 3921, ToolFirst = 4100,
              TemplateFirst = 6000, TemplateLast = 6999;
}

}  // namespace quade
