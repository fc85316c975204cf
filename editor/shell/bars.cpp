// The frame's bars: the toolbar, the status bar, the tab strip, the menus and the accelerators, and the layout
// that places them with the splitter and the browser.

#include <windows.h>

#include <Scintilla.h>
#include <commctrl.h>
#include <windowsx.h>

#include <cstring>
#include <vector>

#include "editor/shell/core/documents.h"
#include "editor/shell/core/menus.h"
#include "editor/shell/state.h"
#include "support/tilebar/tilebar.h"

namespace quade {
namespace {

struct ToolButton {
  int image;  // tile of the strips; -1 a separator
  int command;
  const char* tooltip;
};

constexpr ToolButton kButtons[] = {
    {1, 3202, " New File "},
    {2, 3203, " Open File "},
    {3, 3205, " Save File "},
    {4, 3206, " Save File As..."},
    {108, 3214, " Refresh File "},
    {5, 3210, " Close File "},
    {-1, 0, ""},
    {12, 3301, " Undo "},
    {13, 3302, " Redo "},
    {-1, 0, ""},
    {17, 3305, " Cut "},
    {18, 3306, " Copy "},
    {19, 3307, " Paste "},
    {-1, 0, ""},
    {33, 3351, " Find "},
    {35, 3353, " Replace "},
    {-1, 0, ""},
    {42, 3431, " Compile "},
    {91, 3432, " Build "},
    {43, 3436, " Execute "},
    {-1, 0, ""},
    {44, 3433, " Build Debug "},
    {47, 3434, " Run Gobug "},
    {-1, 0, ""},
    {9, 3215, " Print File "},
    {87, 3531, " Help "},
    {109, 3557, " Mail "},
    {-1, 0, ""},
};
constexpr int kFinderGap = 231;

// Tab text of a document: its file name.
std::string TabText(const Document& document) { return FileNameOf(document.path); }

int TabIndexOf(const Document& document) {
  auto& docs = Shell().documents;
  for (size_t i = 0; i < docs.size(); ++i)
    if (docs[i].get() == &document) return static_cast<int>(i);
  return -1;
}

HMENU BuildPopup(std::span<const int> items);

HMENU TemplateMenu() {
  HMENU top = CreatePopupMenu();
  std::vector<HMENU> open{top};
  std::vector<std::string> titles =
      Shell().hooks.templateTitles ? Shell().hooks.templateTitles() : std::vector<std::string>{};
  for (size_t n = 0; n < titles.size(); ++n) {
    const std::string& title = titles[n];
    if (title.starts_with("|")) {
      AppendMenuA(open.back(), MF_SEPARATOR, 0, nullptr);
    } else if (title.starts_with(">")) {
      HMENU sub = CreatePopupMenu();
      AppendMenuA(open.back(), MF_POPUP, reinterpret_cast<UINT_PTR>(sub), title.substr(1).c_str());
      open.push_back(sub);
    } else if (title.starts_with("<")) {
      if (open.size() > 1) open.pop_back();
    } else {
      AppendMenuA(open.back(), MF_STRING, command::TemplateFirst + n, title.c_str());
    }
  }
  return top;
}

// The files of the tools folder beside the program, less help indexes and settings; entry n is command 4100 + n.
void AddToolsFolder(HMENU menu) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((Shell().programFolder + "tools\\*.*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  int n = 0;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::string name = found.cFileName, ext = UpperExtension(name);
    if (ext == "GID" || ext == "INI") continue;
    if (n == 0) AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, command::ToolFirst + n++, name.c_str());
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

void AppendItem(HMENU menu, int id) {
  if (id == kSeparator) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    return;
  }
  const MenuText* text = FindMenuText(id);
  std::string label = text ? MenuLabel(*text) : std::to_string(id);
  if (id == command::RecentFiles) {
    Shell().recentMenu = CreatePopupMenu();
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(Shell().recentMenu), label.c_str());
  } else if (id == 3314) {
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(TemplateMenu()), label.c_str());
  } else if (id == 3220) {
    static constexpr int kCopies[] = {3221, 3222, 3223};
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildPopup(kCopies)), label.c_str());
  } else if (id == 3224) {
    static constexpr int kColours[] = {3225, 3226, 3227, 3228, 3229};
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildPopup(kColours)), label.c_str());
  } else {
    AppendMenuA(menu, MF_STRING, id, label.c_str());
  }
}

HMENU BuildPopup(std::span<const int> items) {
  HMENU popup = CreatePopupMenu();
  for (int id : items) AppendItem(popup, id);
  return popup;
}

}  // namespace

void CreateMainMenu(HWND main) {
  HMENU bar = CreateMenu();
  for (const Popup& popup : MenuBar()) {
    HMENU menu = BuildPopup(popup.items);
    if (popup.id == 3450) Shell().windowMenu = menu;
    if (popup.id == 3520) AddToolsFolder(menu);
    MakeOwnerDrawn(menu);
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), popup.caption);
  }
  Shell().menu = bar;
  SetMenu(main, bar);
}

void UpdateRecentFilesMenu() {
  HMENU menu = Shell().recentMenu;
  if (!menu) return;
  while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
  const auto& paths = Shell().recent->Paths();
  for (size_t i = 0; i < paths.size(); ++i)
    AppendMenuA(menu, MF_STRING, command::RecentFirst + i, RecentMenuLabel(static_cast<int>(i) + 1, paths[i]).c_str());
  if (paths.empty()) AppendMenuA(menu, MF_STRING | MF_GRAYED, 0, "(none)");
  MakeOwnerDrawn(menu);
}

void SetViewMenuChecks(const EditorOptions& o) {
  const std::pair<int, bool> checks[] = {{command::UseTabs, o.UseTabs == 1},
                                         {command::AutoIndent, o.AutoIndent == 1},
                                         {command::LineNumbers, o.LineNumbers == 1},
                                         {command::Margin, o.Margin == 1},
                                         {command::IndentGuides, o.IndentGuides == 1},
                                         {command::WhiteSpace, o.WhiteSpace == 1},
                                         {command::EndOfLine, o.EndOfLine == 1},
                                         {command::Edge, o.EdgeColumn == 1},
                                         {command::ShowFunctionName, o.ShowProcedureName == 1}};
  for (auto [id, on] : checks) CheckMenuItem(Shell().menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

HACCEL CreateAccelerators() {
  std::vector<ACCEL> table;
  for (const Accelerator& a : Accelerators()) {
    BYTE flags = FVIRTKEY | (a.control ? FCONTROL : 0) | (a.shift ? FSHIFT : 0) | (a.alt ? FALT : 0);
    table.push_back({flags, static_cast<WORD>(a.key), static_cast<WORD>(a.command)});
  }
  return CreateAcceleratorTableA(table.data(), static_cast<int>(table.size()));
}

void CreateToolbar(HWND main) {
  HWND toolbar =
      CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | TBSTYLE_LIST,
                      0, 0, 0, 0, main, reinterpret_cast<HMENU>(kToolbarId), Shell().instance, nullptr);
  Shell().toolbar = toolbar;
  SendMessageA(toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELONG(16, 16));
  auto strip = [](const char* name) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 129, 0);
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(Shell().instance, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (bitmap) {
      ImageList_AddMasked(list, bitmap, RGB(255, 0, 255));
      DeleteObject(bitmap);
    }
    return list;
  };
  Shell().toolbarImages = strip("TBNOR");
  Shell().toolbarDisabled = strip("TBDIS");
  SendMessageA(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(Shell().toolbarImages));
  SendMessageA(toolbar, TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(Shell().toolbarImages));
  SendMessageA(toolbar, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(Shell().toolbarDisabled));
  std::vector<TBBUTTON> buttons;
  for (const ToolButton& b : kButtons) {
    TBBUTTON button{};
    if (b.image < 0) {
      button.fsStyle = BTNS_SEP;
    } else {
      button.iBitmap = b.image;
      button.idCommand = b.command;
      button.fsState = TBSTATE_ENABLED;
      button.fsStyle = b.command == command::OpenFile ? BTNS_DROPDOWN : BTNS_BUTTON;
    }
    buttons.push_back(button);
  }
  TBBUTTON gap{};
  gap.iBitmap = kFinderGap;
  gap.fsStyle = BTNS_SEP;
  buttons.push_back(gap);
  SendMessageA(toolbar, TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);

  // The finder sits in the gap at the end; the engine fills it.
  RECT gapRect{};
  SendMessageA(toolbar, TB_GETITEMRECT, buttons.size() - 1, reinterpret_cast<LPARAM>(&gapRect));
  Shell().finder = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                                   gapRect.left + 4, 1, kFinderGap - 8, 300, toolbar,
                                   reinterpret_cast<HMENU>(kFunctionFinderId), Shell().instance, nullptr);
  if (Shell().guiFont) SendMessageA(Shell().finder, WM_SETFONT, reinterpret_cast<WPARAM>(Shell().guiFont), 0);
}

void CreateStatusBar(HWND main) {
  Shell().status = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, main,
                                   reinterpret_cast<HMENU>(kStatusId), Shell().instance, nullptr);
  int edges[] = {90, 170, 370, 430, -1};
  SendMessageA(Shell().status, SB_SETPARTS, 5, reinterpret_cast<LPARAM>(edges));
  char date[255] = {};
  GetDateFormatA(LOCALE_USER_DEFAULT, 0, nullptr, "dd MMM yyyy", date, sizeof date);
  SendMessageA(Shell().status, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>((std::string(" ") + date).c_str()));
}

void UpdateStatusBar() {
  HWND status = Shell().status;
  if (!status) return;
  Document* document = ActiveDocument();
  std::string position, size;
  if (document) {
    HWND view = document->view;
    LRESULT caret = Sci(view, SCI_GETCURRENTPOS);
    position = " " + std::to_string(Sci(view, SCI_LINEFROMPOSITION, caret) + 1) + ":" +
               std::to_string(Sci(view, SCI_GETCOLUMN, caret) + 1);
    size = " lines: " + std::to_string(Sci(view, SCI_GETLINECOUNT)) +
           "  characters: " + std::to_string(Sci(view, SCI_GETTEXTLENGTH));
  }
  SendMessageA(status, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>(position.c_str()));
  SendMessageA(status, SB_SETTEXTA, 2, reinterpret_cast<LPARAM>(size.c_str()));
  if (!document) SendMessageA(status, SB_SETTEXTA, 4, reinterpret_cast<LPARAM>(""));
  // The buttons that need a document follow it.
  static constexpr int kNeedDocument[] = {3205, 3206, 3214, 3210, 3301, 3302, 3305, 3306, 3307,
                                          3351, 3353, 3431, 3432, 3436, 3433, 3434, 3215};
  for (int id : kNeedDocument) SendMessageA(Shell().toolbar, TB_ENABLEBUTTON, id, document != nullptr);
  if (document) {
    SendMessageA(Shell().toolbar, TB_ENABLEBUTTON, 3301, Sci(document->view, SCI_CANUNDO) != 0);
    SendMessageA(Shell().toolbar, TB_ENABLEBUTTON, 3302, Sci(document->view, SCI_CANREDO) != 0);
  }
}

namespace {

struct TabColour {
  COLORREF accent, fill;
};
constexpr TabColour kTabColours[] = {{RGB(69, 133, 228), RGB(167, 204, 243)},
                                     {RGB(133, 228, 69), RGB(219, 243, 203)},
                                     {RGB(228, 133, 69), RGB(243, 219, 203)},
                                     {RGB(228, 69, 208), RGB(243, 203, 238)},
                                     {RGB(248, 235, 89), RGB(243, 240, 203)}};

struct TabOptions {
  bool colours = true, closeButton = true, modifiedIcons = true;
};
TabOptions tabOptions;
WNDPROC tabStripProcedure = nullptr;
int pressedTab = -1;

// A 16-pixel square 3 pixels inside the tab's right edge, centred; painted and hit-tested alike.
RECT CloseBox(const RECT& tab) {
  int top = tab.top + (tab.bottom - tab.top - 16) / 2;
  return {tab.right - 19, top, tab.right - 3, top + 16};
}

int CloseBoxAt(POINT point) {
  if (!tabOptions.closeButton) return -1;
  int count = static_cast<int>(SendMessageA(Shell().tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    RECT tab;
    SendMessageA(Shell().tabs, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&tab));
    RECT box = CloseBox(tab);
    if (PtInRect(&box, point)) return i;
  }
  return -1;
}

// A click on a close box closes that tab's document, not the active one.
LRESULT CALLBACK TabStripProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (message == WM_LBUTTONDOWN) {
    pressedTab = CloseBoxAt(point);
    if (pressedTab >= 0) return 0;
  } else if (message == WM_LBUTTONUP && pressedTab >= 0) {
    int released = CloseBoxAt(point), pressed = pressedTab;
    pressedTab = -1;
    if (released == pressed)
      if (Document* document = DocumentAtTab(released)) CloseDocument(*document);
    return 0;
  }
  return CallWindowProcA(tabStripProcedure, window, message, wParam, lParam);
}

}  // namespace

void ReadTabOptions() {
  EditorOptions o = LoadEditorOptions(Shell().settings, "");
  tabOptions = {o.ShowTabColors == 1, o.ShowTabCloseButton == 1, o.ShowTabFileModifiedIcons == 1};
  if (!Shell().tabs) return;
  SendMessageA(Shell().tabs, TCM_SETPADDING, 0, MAKELPARAM(tabOptions.closeButton ? 13 : 10, 0));
  RedrawWindow(Shell().tabs, nullptr, nullptr, RDW_INVALIDATE);
}

void CreateTabStrip(HWND main) {
  Shell().tabs = CreateWindowExA(0, WC_TABCONTROLA, "",
                                 WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TCS_FOCUSNEVER | TCS_OWNERDRAWFIXED |
                                     TCS_TOOLTIPS | TCS_SINGLELINE,
                                 0, 0, 0, 0, main, reinterpret_cast<HMENU>(kTabsId), Shell().instance, nullptr);
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 5, 0);
  for (int icon : {280, 400, 401, 402, 403, 404, 405})
    ImageList_AddIcon(images, static_cast<HICON>(LoadImageA(Shell().instance, MAKEINTRESOURCEA(icon), IMAGE_ICON, 16,
                                                            16, LR_DEFAULTCOLOR)));
  SendMessageA(Shell().tabs, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  SendMessageA(Shell().tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(0, 24));
  ReadTabOptions();
  if (Shell().guiFont) SendMessageA(Shell().tabs, WM_SETFONT, reinterpret_cast<WPARAM>(Shell().guiFont), 0);
  tabStripProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(Shell().tabs, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TabStripProc)));
}

void DrawTab(const DRAWITEMSTRUCT& draw) {
  HWND tabs = Shell().tabs;
  int index = static_cast<int>(draw.itemID);
  RECT tab;
  SendMessageA(tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&tab));
  char text[256] = {};
  TCITEMA item{};
  item.mask = TCIF_TEXT | TCIF_PARAM | TCIF_IMAGE;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(tabs, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
  const TabColour& colour = kTabColours[LOWORD(item.lParam) % 5];
  HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageA(tabs, TCM_GETIMAGELIST, 0, 0));
  HDC dc = draw.hDC;
  SetBkMode(dc, TRANSPARENT);
  int y = tab.top + (tab.bottom - tab.top - 16) / 2;
  int icon = tabOptions.modifiedIcons ? (item.iImage == 0 ? 5 : item.iImage) : 0;
  // The selection is asked of the strip, since not every system marks the selected item in the draw record.
  bool selected = index == static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
  if (selected) {
    FillRect(dc, &tab, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (tabOptions.colours) {
      RECT band{draw.rcItem.left, draw.rcItem.top, draw.rcItem.right, draw.rcItem.top + 6};
      HBRUSH accent = CreateSolidBrush(colour.accent);
      FillRect(dc, &band, accent);
      DeleteObject(accent);
    }
    SetTextColor(dc, 0);
  } else {
    HBRUSH fill = CreateSolidBrush(tabOptions.colours ? colour.fill : GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &draw.rcItem, fill);
    DeleteObject(fill);
    SetTextColor(dc, RGB(116, 116, 116));
  }
  if (images) {
    ImageList_Draw(images, icon, dc, tab.left + 6, y, ILD_NORMAL);
    if (tabOptions.closeButton)
      ImageList_Draw(images, selected ? 1 : 3, dc, tab.right - 19, y + selected, ILD_TRANSPARENT);
  }
  TextOutA(dc, tab.left + 28, tab.top + 4, text, static_cast<int>(strlen(text)));
}

void SetTabColour(int colour) {
  Document* document = ActiveDocument();
  if (!document) return;
  int index = static_cast<int>(SendMessageA(Shell().tabs, TCM_GETCURSEL, 0, 0));
  TCITEMA item{};
  item.mask = TCIF_PARAM;
  item.lParam = MAKELONG(colour, 0xFFFF);
  SendMessageA(Shell().tabs, TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&item));
  InvalidateRect(Shell().tabs, nullptr, FALSE);
}

// Tabs stand in the order of the documents, so a tab's index names its document and two files of one name in
// two folders never meet.
void AddTab(Document& document) {
  int index = TabIndexOf(document);
  std::string text = TabText(document);
  TCITEMA item{};
  item.mask = TCIF_TEXT | TCIF_PARAM | TCIF_IMAGE;
  item.pszText = text.data();
  item.iImage = 0;
  item.lParam = MAKELONG(index % 5, 0xFFFF);
  SendMessageA(Shell().tabs, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
  SendMessageA(Shell().tabs, TCM_SETCURSEL, index, 0);
  ShowWindow(Shell().tabs, SW_SHOW);
}

void RemoveTab(Document& document) {
  int index = TabIndexOf(document);
  if (index >= 0) SendMessageA(Shell().tabs, TCM_DELETEITEM, index, 0);
}

void SelectTab(const Document& document) {
  int index = TabIndexOf(document);
  if (index >= 0) SendMessageA(Shell().tabs, TCM_SETCURSEL, index, 0);
}

void SetTabText(const Document& document) {
  int index = TabIndexOf(document);
  if (index < 0) return;
  std::string text = TabText(document);
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  SendMessageA(Shell().tabs, TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&item));
}

void MarkTabModified(const Document& document, bool modified) {
  int index = TabIndexOf(document);
  if (index < 0) return;
  TCITEMA item{};
  item.mask = TCIF_IMAGE;
  item.iImage = modified ? 6 : 5;
  SendMessageA(Shell().tabs, TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&item));
  RECT tab;
  SendMessageA(Shell().tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&tab));
  InvalidateRect(Shell().tabs, &tab, FALSE);
}

Document* DocumentAtTab(int index) {
  auto& docs = Shell().documents;
  return index >= 0 && index < static_cast<int>(docs.size()) ? docs[index].get() : nullptr;
}

bool TabShows(std::string_view fileName) {
  for (auto& d : Shell().documents)
    if (TabText(*d) == fileName) return true;
  return false;
}

void ShowTabMenu(POINT screen) {
  HMENU menu = BuildPopup(TabMenuItems());
  MakeOwnerDrawn(menu);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, screen.x, screen.y, 0, Shell().main, nullptr);
  DestroyMenu(menu);
}

void LayOut() {
  ShellState& s = Shell();
  if (!s.main || !s.toolbar || !s.status || !s.tabs || !s.splitter) return;
  SendMessageA(s.toolbar, TB_AUTOSIZE, 0, 0);
  SendMessageA(s.status, WM_SIZE, 0, 0);
  RECT client, bar, status;
  GetClientRect(s.main, &client);
  GetWindowRect(s.toolbar, &bar);
  GetWindowRect(s.status, &status);
  int width = client.right, top = bar.bottom - bar.top, statusHeight = status.bottom - status.top;
  int available = client.bottom - top - statusHeight - 24;
  int browserWidth = s.browserShown ? 200 : 0;
  RECT old;
  GetWindowRect(s.splitter, &old);
  int oldHeight = old.bottom - old.top;
  int oldUpper = static_cast<int>(SendMessageA(s.splitter, tilebar::kGetUpperHeight, 0, 0));
  MoveWindow(s.tabs, 0, top, width + 2, 26, TRUE);
  MoveWindow(s.splitter, 0, top + 26, width - browserWidth, std::max(0, available - 2), TRUE);
  if (s.browser) {
    MoveWindow(s.browser, width - browserWidth, top + 26, browserWidth, std::max(0, available - 2), TRUE);
    ShowWindow(s.browser, s.browserShown ? SW_SHOW : SW_HIDE);
  }
  // The console keeps its height when the frame grows or shrinks.
  if (oldHeight > 0) {
    int lower = oldHeight - oldUpper;
    SendMessageA(s.splitter, tilebar::kSetUpperHeight, 0, std::max(0, available - 2 - lower));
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
    ScreenToClient(s.tabs, &hit.pt);
    int index = static_cast<int>(SendMessageA(s.tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (Document* document = DocumentAtTab(index)) {
      ActivateDocument(*document);
      ShowTabMenu(cursor);
    }
  } else if (header.code == TTN_GETDISPINFOA) {
    auto& info = reinterpret_cast<NMTTDISPINFOA&>(header);
    // The path of a tab's document needs storage that outlives this call.
    static std::string tip;
    tip.clear();
    if (reinterpret_cast<HWND>(SendMessageA(s.tabs, TCM_GETTOOLTIPS, 0, 0)) == header.hwndFrom) {
      if (Document* document = DocumentAtTab(static_cast<int>(header.idFrom))) tip = document->path;
    } else {
      for (const ToolButton& b : kButtons)
        if (b.image >= 0 && static_cast<UINT_PTR>(b.command) == header.idFrom) tip = b.tooltip;
    }
    info.lpszText = tip.data();
  } else if (header.hwndFrom == s.toolbar && header.code == TBN_DROPDOWN) {
    RECT r;
    SendMessageA(s.toolbar, TB_GETRECT, command::OpenFile, reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(s.toolbar, nullptr, reinterpret_cast<POINT*>(&r), 2);
    HMENU menu = CreatePopupMenu();
    const auto& paths = s.recent->Paths();
    for (size_t i = 0; i < paths.size(); ++i)
      AppendMenuA(menu, MF_STRING, command::RecentFirst + i,
                  RecentMenuLabel(static_cast<int>(i) + 1, paths[i]).c_str());
    if (!paths.empty()) TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, r.left, r.bottom, 0, s.main, nullptr);
    DestroyMenu(menu);
    return TBDDRET_DEFAULT;
  }
  return 0;
}

}  // namespace quade
