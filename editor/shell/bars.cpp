// The frame's menus and accelerators, its status bar, the layout that places the bars with the splitter and the
// browser, and the routing of the children's notifications.

#include "editor/shell/bars.h"

#include <windows.h>

#include <Scintilla.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "editor/shell/core/bars.h"
#include "editor/shell/core/documents.h"
#include "editor/shell/core/menus.h"
#include "editor/shell/frame_parts.h"
#include "editor/shell/state.h"
#include "support/tilebar/tilebar.h"

namespace quade {
namespace {

// Five entries make the parts 0 to 4. The date goes into part 0, the caret position into 1 and the
// document's size into 2.
constexpr char kStatusParts[] = "90, 80, 200, 60, -1";

// The View items whose check marks a rebuilt menu bar carries over.
constexpr Command kCheckedItems[] = {Command::UseTabs,    Command::AutoIndent,   Command::LineNumbers,
                                     Command::Margin,     Command::IndentGuides, Command::EndOfLine,
                                     Command::WhiteSpace, Command::Edge,         Command::ShowFunctionName};

// Gives a popup item the command of its entry, so that it is drawn and found by that command.
void SetLastItemId(HMENU menu, int id) {
  // The first member of the structure is its own size, which the system checks. With MIIM_ID alone
  // in the mask, the item's label and submenu stay untouched.
  MENUITEMINFOA item{sizeof item};
  item.fMask = MIIM_ID;
  item.wID = static_cast<UINT>(id);
  SetMenuItemInfoA(menu, GetMenuItemCount(menu) - 1, TRUE, &item);
}

// With MF_POPUP the id argument of AppendMenuA carries the submenu's handle, so the command has to
// be set in a second step, while the item is still the last one.
void AppendPopup(HMENU menu, int id, HMENU popup, const std::string& label) {
  AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), label.c_str());
  SetLastItemId(menu, id);
}

// The code templates: "|" is a separator, ">" turns the entry before it into a submenu that takes the entries
// up to the next "<", and any other title is an item. Submenus are one level deep.
HMENU TemplateMenu() {
  HMENU top = CreatePopupMenu();
  HMENU current = top;
  // Without the hook the list is empty and so is the submenu.
  std::vector<std::string> titles =
      Shell().hooks.templateTitles ? Shell().hooks.templateTitles() : std::vector<std::string>{};
  for (size_t n = 0; n < titles.size(); ++n) {
    const std::string& title = titles[n];
    // The number comes from the position in the list, so separators and the ">" and "<" marks use
    // one up too. In "A", ">", "B", "<", "C", the items B and C get first + 2 and first + 4, and a
    // command less first is the index of its title.
    auto id = static_cast<int>(kTemplateCommands.first + n);
    if (title.starts_with("|")) {
      AppendMenuA(current, MF_SEPARATOR, 0, nullptr);
    } else if (title.starts_with(">")) {
      int last = GetMenuItemCount(top) - 1;
      // A ">" with no entry before it has nothing to turn into a submenu and is skipped; this also
      // keeps titles[n - 1] in range.
      if (last < 0 || n == 0) continue;
      HMENU popup = CreatePopupMenu();
      MENUITEMINFOA item{sizeof item};
      item.fMask = MIIM_SUBMENU | MIIM_ID | MIIM_STRING;
      item.hSubMenu = popup;
      // The submenu takes the number of the entry that names it, which is one before the ">" mark.
      item.wID = static_cast<UINT>(id - 1);
      // The cast is needed because the member is not const; the call only reads the text, and the
      // menu keeps its own copy.
      item.dwTypeData = const_cast<char*>(titles[n - 1].c_str());
      SetMenuItemInfoA(top, last, TRUE, &item);
      current = popup;
    } else if (title.starts_with("<")) {
      current = top;
    } else {
      AppendMenuA(current, MF_STRING, id, title.c_str());
    }
  }
  return top;
}

// The files of the tools folder beside the program, less help indexes and settings, in the order of their commands.
void AddToolsFolder(HMENU menu) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((Shell().programFolder + "tools\\*.*").c_str(), &found);
  // The search fails when the folder is missing or nothing in it matches; the menu then stays as
  // it was.
  if (search == INVALID_HANDLE_VALUE) return;
  int n = 0;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::string name = found.cFileName, extension = UpperExtension(name);
    if (extension == "GID" || extension == "INI") continue;
    // Only listed files are counted, so the numbers have no gaps. To get from a command back to
    // its file, the folder must be read in the same order with the same entries skipped.
    AppendMenuA(menu, MF_STRING, kToolFileCommands.first + n++, name.c_str());
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

// Declared ahead because AppendItem and BuildPopup call each other for submenus.
HMENU BuildPopup(std::span<const Command> items);

void AppendItem(HMENU menu, Command command) {
  if (command == Command::Separator) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    return;
  }
  const int id = Id(command);
  const std::string label = MenuLabel(RowOf(command));
  if (command == Command::RecentFiles) {
    // The submenu starts empty, and UpdateRecentFilesMenu fills it through this handle. Building
    // another popup with this command would redirect the handle to that one.
    Shell().recentMenu = CreatePopupMenu();
    AppendPopup(menu, id, Shell().recentMenu, label);
  } else if (command == Command::TemplateCode) {
    AppendPopup(menu, id, TemplateMenu(), label);
  } else if (command == Command::CopyToClipboard) {
    AppendPopup(menu, id, BuildPopup(CopyToClipboardItems()), label);
  } else if (command == Command::ApplyTabColor) {
    AppendPopup(menu, id, BuildPopup(TabColourItems()), label);
  } else {
    AppendMenuA(menu, MF_STRING, id, label.c_str());
  }
}

HMENU BuildPopup(std::span<const Command> items) {
  HMENU popup = CreatePopupMenu();
  for (Command command : items) AppendItem(popup, command);
  return popup;
}

void SetPart(int part, const std::string& text) {
  SendMessageA(Shell().status, SB_SETTEXTA, part, reinterpret_cast<LPARAM>(text.c_str()));
}

// When the list yields no edges or the bar refuses them, the bar is switched to simple mode, where
// it shows a single text.
void SetStatusBarParts(HWND status, std::string_view partList) {
  if (!status || partList.empty()) return;
  std::vector<int> edges = StatusBarEdges(partList);
  if (edges.empty() || !SendMessageA(status, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data())))
    SendMessageA(status, SB_SIMPLE, TRUE, 0);
}

}  // namespace

void CreateMainMenu(HWND main) {
  HMENU bar = CreateMenu();
  for (const Popup& popup : MenuBar()) {
    HMENU menu = BuildPopup(popup.items);
    if (popup.id == Command::WindowMenu) Shell().windowMenu = menu;
    if (popup.id == Command::ToolsMenu) AddToolsFolder(menu);
    // This comes after the tools files have been added, so that they are covered as well.
    MakeOwnerDrawn(menu);
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), RowOf(popup.id).label);
  }
  Shell().menu = bar;
  SetMenu(main, bar);
}

// The order matters: check marks are read from the old bar, the new bar is built and handed to the
// frame and the MDI client, and only then is the old one destroyed. Marks and recent files are put
// in last, since a new bar has neither.
LRESULT RebuildMenus(WPARAM wParam, LPARAM lParam) {
  ShellState& s = Shell();
  HMENU old = s.menu;
  std::vector<std::pair<int, bool>> checks;
  for (Command command : kCheckedItems) {
    const int id = Id(command);
    checks.emplace_back(id, old && (GetMenuState(old, id, MF_BYCOMMAND) & MF_CHECKED) != 0);
  }
  CreateMainMenu(s.main);
  if (s.client)
    SendMessageA(s.client, WM_MDISETMENU, reinterpret_cast<WPARAM>(s.menu), reinterpret_cast<LPARAM>(s.windowMenu));
  // DestroyMenu frees the submenus too, so it has to wait until nothing uses the old window menu
  // any more.
  if (old) DestroyMenu(old);
  for (auto [id, on] : checks) CheckMenuItem(s.menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
  UpdateRecentFilesMenu();
  DrawMenuBar(s.main);
  // Common controls do not get this message from the system; their parent has to pass it on.
  if (s.toolbar) SendMessageA(s.toolbar, WM_SYSCOLORCHANGE, wParam, lParam);
  return 0;
}

void UpdateRecentFilesMenu() {
  HMENU menu = Shell().recentMenu;
  if (!menu) return;
  while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
  const auto& paths = Shell().recent->Paths();
  // Labels count from 1 and commands from 0: the first path is labelled with 1 and has the command
  // kRecentFileCommands.first.
  for (size_t i = 0; i < paths.size(); ++i)
    AppendMenuA(menu, MF_STRING, kRecentFileCommands.first + i,
                RecentMenuLabel(static_cast<int>(i) + 1, paths[i]).c_str());
  // An empty submenu would open as a sliver; this item says why.
  if (paths.empty()) AppendMenuA(menu, MF_STRING | MF_GRAYED, kRecentFileCommands.first, "(none)");
  // The items were just added anew, so they have to be made owner-drawn again at each refill.
  MakeOwnerDrawn(menu);
}

// Only the value 1 sets a mark; any other number in the settings file, such as -1, shows as off. A
// command added here belongs in kCheckedItems too, or its mark is lost when the menus are rebuilt.
void SetViewMenuChecks(const EditorOptions& o) {
  const std::pair<Command, bool> checks[] = {{Command::UseTabs, o.UseTabs == 1},
                                             {Command::AutoIndent, o.AutoIndent == 1},
                                             {Command::LineNumbers, o.LineNumbers == 1},
                                             {Command::Margin, o.Margin == 1},
                                             {Command::IndentGuides, o.IndentGuides == 1},
                                             {Command::WhiteSpace, o.WhiteSpace == 1},
                                             {Command::EndOfLine, o.EndOfLine == 1},
                                             {Command::Edge, o.EdgeColumn == 1},
                                             {Command::ShowFunctionName, o.ShowProcedureName == 1}};
  for (auto [command, on] : checks)
    CheckMenuItem(Shell().menu, Id(command), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

HACCEL CreateAccelerators() {
  std::vector<ACCEL> table;
  for (const KeyBinding& binding : AcceleratorTable()) {
    const Key& key = binding.key;
    // FVIRTKEY makes the system read key.code as a virtual-key code and not as a character;
    // without it the Ctrl, Shift and Alt flags would not be honoured.
    BYTE flags = FVIRTKEY | (key.control ? FCONTROL : 0) | (key.shift ? FSHIFT : 0) | (key.alt ? FALT : 0);
    table.push_back({flags, static_cast<WORD>(key.code), static_cast<WORD>(Id(binding.command))});
  }
  return CreateAcceleratorTableA(table.data(), static_cast<int>(table.size()));
}

void CreateStatusBar(HWND main) {
  // The bar is created without a size; LayOut later sends it WM_SIZE, on which it places itself at
  // the bottom of the frame.
  Shell().status = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, main,
                                   reinterpret_cast<HMENU>(Id(Control::Status)), Shell().instance, nullptr);
  SetStatusBarParts(Shell().status, kStatusParts);
  // The buffer starts zeroed, so a failed date call leaves just the blank in the field. The date
  // is read once, when the bar is created.
  char date[255] = {};
  GetDateFormatA(LOCALE_USER_DEFAULT, 0, nullptr, "dd MMM yyyy", date, sizeof date);
  SetPart(0, std::string(" ") + date);
  InstallBufferedPaint(Shell().status, GetSysColor(COLOR_BTNFACE));
}

// The status bar's second and third fields follow the caret and the size of the active document; every caret
// move, also one that changes no text, comes here through the view's update notification.
void UpdateStatusBar() {
  if (!Shell().status) return;
  Document* document = ActiveDocument();
  if (!document) {
    SetPart(1, "");
    SetPart(2, "");
    SetPart(4, "");
  } else if (HWND view = document->view) {
    LRESULT caret = Sci(view, SCI_GETCURRENTPOS);
    // Scintilla counts lines and columns from 0, so 1 is added to both: a caret at the start of
    // the text shows as 1:1.
    SetPart(1, " " + std::to_string(Sci(view, SCI_LINEFROMPOSITION, caret) + 1) + ":" +
                   std::to_string(Sci(view, SCI_GETCOLUMN, caret) + 1));
    SetPart(2, " lines: " + std::to_string(Sci(view, SCI_GETLINECOUNT)) +
                   "  characters: " + std::to_string(Sci(view, SCI_GETTEXTLENGTH)));
  }
  UpdateToolbarState();
}

// The menu belongs to no window, so the caller has to destroy it after use, as ShowTabMenu does
// with its own.
HMENU CommandPopup(const std::vector<Command>& commands) {
  HMENU menu = BuildPopup(commands);
  MakeOwnerDrawn(menu);
  return menu;
}

void ShowTabMenu(POINT screen) {
  ActivateTabTooltip(false);
  HMENU menu = BuildPopup(TabMenuItems());
  MakeOwnerDrawn(menu);
  // The call returns only when the menu has closed, and the chosen command reaches the main window
  // as WM_COMMAND. That is why the menu can be destroyed and the tab tooltips switched on again
  // right after it.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, screen.x, screen.y, 0, Shell().main, nullptr);
  DestroyMenu(menu);
  ActivateTabTooltip(true);
}

// From the top: the toolbar, the tab strip, the splitter with the browser at its right, the find band when it
// is shown, and the status bar. The console keeps its height when the frame grows or shrinks.
void LayOut() {
  ShellState& s = Shell();
  // Size messages can arrive while the frame is still being built; nothing is placed until all
  // these windows exist.
  if (!s.main || !s.toolbar || !s.status || !s.tabs || !s.splitter) return;
  // The toolbar and the status bar size themselves first, because their heights are measured
  // below.
  SendMessageA(s.toolbar, TB_AUTOSIZE, 0, 0);
  SendMessageA(s.status, WM_SIZE, 0, 0);
  RECT client, bar, status;
  GetClientRect(s.main, &client);
  GetWindowRect(s.toolbar, &bar);
  GetWindowRect(s.status, &status);
  int width = client.right, top = bar.bottom - bar.top, statusHeight = status.bottom - status.top;
  // The 24 here and the 2 taken off for paneHeight make up the 26 pixels of the tab strip. With a
  // client height of 800, a toolbar of 30 and a status bar of 20, available is 726 and paneHeight
  // 724; the splitter then runs from 56 to 780, where the status bar begins.
  int available = client.bottom - top - statusHeight - 24;
  // The hook gets the bottom edge and the width for the find band and returns the height it took,
  // or 0 when there is none.
  int band = s.hooks.layOutPanel ? s.hooks.layOutPanel(client.bottom - statusHeight, width) : 0;
  available -= band;
  int browserWidth = s.browserShown ? 200 : 0;
  int paneHeight = std::max(0, available - 2);
  RECT old;
  // The splitter's old height and upper part must be read before the move, since the new split is
  // worked out from them.
  GetWindowRect(s.splitter, &old);
  int oldHeight = old.bottom - old.top;
  auto oldUpper = static_cast<int>(SendMessageA(s.splitter, tilebar::kGetUpperHeight, 0, 0));
  // The three move as one, so that they are painted once.
  HDWP moves = BeginDeferWindowPos(3);
  constexpr UINT kFlags = SWP_NOZORDER | SWP_NOACTIVATE;
  // Each call may return a different handle, or null on failure, so the result is kept and tested
  // before the next one.
  if (moves) moves = DeferWindowPos(moves, s.tabs, nullptr, 0, top, width + 2, 26, kFlags);
  if (moves) moves = DeferWindowPos(moves, s.splitter, nullptr, 0, top + 26, width - browserWidth, paneHeight, kFlags);
  if (moves && s.browser)
    moves = DeferWindowPos(moves, s.browser, nullptr, width - browserWidth, top + 26, browserWidth, paneHeight,
                           kFlags | (s.browserShown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  if (moves) EndDeferWindowPos(moves);
  if (band > 0) {
    // While the find band is shown, the upper pane gets all but the last 160 pixels of available,
    // whatever the split was before.
    SendMessageA(s.splitter, tilebar::kSetUpperHeight, 0, available - 160);
  } else if (oldHeight > 0) {
    // The upper pane takes up the whole change. Going from a height of 500 with 380 above to a
    // height of 600 gives 480 above, and the 120 below stay. At the first layout the old height is
    // 0 and the split is left alone.
    SendMessageA(s.splitter, tilebar::kSetUpperHeight, 0, std::max(0, oldUpper + paneHeight - oldHeight));
  }
}

LRESULT OnNotify(NMHDR& header) {
  ShellState& s = Shell();
  if (header.hwndFrom == s.tabs && header.code == TCN_SELCHANGE) {
    if (Document* document = DocumentAtTab(static_cast<int>(SendMessageA(s.tabs, TCM_GETCURSEL, 0, 0))))
      ActivateDocument(*document);
  } else if (header.hwndFrom == s.tabs && header.code == NM_RCLICK) {
    POINT cursor;
    GetCursorPos(&cursor);
    TCHITTESTINFO hit{};
    hit.pt = cursor;
    // TCM_HITTEST expects coordinates relative to the strip, while the cursor position is given
    // for the screen.
    ScreenToClient(s.tabs, &hit.pt);
    auto index = static_cast<int>(SendMessageA(s.tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (Document* document = DocumentAtTab(index)) {
      ActivateDocument(*document);
      RECT tab{};
      SendMessageA(s.tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&tab));
      // Passing 2 points converts both corners of the rectangle to screen coordinates, which the
      // tab menu needs.
      MapWindowPoints(s.tabs, nullptr, reinterpret_cast<POINT*>(&tab), 2);
      // Shown once the strip has finished with the click, so that the menu has the mouse to itself.
      PostMessageA(s.main, kShowTabMenu, static_cast<WPARAM>(tab.left), tab.bottom);
    }
  } else if (header.code == TTN_GETDISPINFOA) {
    // This request comes from a tooltip window and not from the strip or the toolbar, so only the
    // code is tested. TabTooltip is asked first and the toolbar's texts serve for the rest.
    auto& info = reinterpret_cast<NMTTDISPINFOA&>(header);
    const char* text = nullptr;
    if (!TabTooltip(header, text)) text = ToolbarTooltip(static_cast<int>(header.idFrom)).data();
    // The tooltip reads the text through this pointer after the function has returned, so it must
    // never point into a local string.
    info.lpszText = const_cast<char*>(text ? text : "");
  } else if (header.hwndFrom == s.toolbar && header.code == TBN_DROPDOWN) {
    RECT r;
    SendMessageA(s.toolbar, TB_GETRECT, Id(Command::OpenFile), reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(s.toolbar, nullptr, reinterpret_cast<POINT*>(&r), 2);
    HMENU menu = CreatePopupMenu();
    const auto& paths = s.recent->Paths();
    // The items carry the same commands as the Recent Files submenu, so a choice from either
    // arrives as the same command.
    for (size_t i = 0; i < paths.size(); ++i)
      AppendMenuA(menu, MF_STRING, kRecentFileCommands.first + i,
                  RecentMenuLabel(static_cast<int>(i) + 1, paths[i]).c_str());
    MakeOwnerDrawn(menu);
    if (!paths.empty()) TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, r.left, r.bottom, 0, s.main, nullptr);
    DestroyMenu(menu);
    // This tells the toolbar that the drop-down was handled.
    return TBDDRET_DEFAULT;
  } else if (header.hwndFrom == s.browser && s.hooks.browserNotify) {
    s.hooks.browserNotify(header);
  }
  return 0;
}

// The copy gives SetPart a text that ends in a null character, which a string_view does not
// promise.
void SetStatusText(int part, std::string_view text) { SetPart(part, std::string(text)); }

}  // namespace quade
