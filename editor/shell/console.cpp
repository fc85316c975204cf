// The output console: a window of its own holding one list of lines, in the console colours, whose lines can
// name a place in a file to jump to.

#include <windows.h>

#include <Scintilla.h>
#include <windowsx.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/shell/core/console_line.h"
#include "editor/shell/core/documents.h"
#include "editor/shell/core/menus.h"
#include "editor/shell/frame_commands.h"
#include "editor/shell/frame_parts.h"
#include "editor/shell/helpers.h"
#include "editor/shell/state.h"
#include "support/tilebar/tilebar.h"

namespace quade {
namespace {

constexpr char kConsoleClass[] = "QUADECONSOLE";
// Posted to the console by the first of a run's lines; it comes once the run is over.
constexpr UINT kDrawAddedLines = WM_APP + 1;

bool WhiteBackground() { return Shell().colours[Style::Console].BackColor == 0xFFFFFF; }

void AddPlaceholderIfEmpty() {
  if (!WhiteBackground() && SendMessageA(Shell().consoleList, LB_GETCOUNT, 0, 0) == 0)
    SendMessageA(Shell().consoleList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(" "));
}

// A line of any length, asked for by its length first.
std::string LineAt(int index) {
  HWND list = Shell().consoleList;
  LRESULT length = SendMessageA(list, LB_GETTEXTLEN, index, 0);
  if (length == LB_ERR) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  LRESULT copied = SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == LB_ERR ? 0 : static_cast<size_t>(copied));
  return text;
}

void JumpTo(const ConsolePlace& given) {
  ConsolePlace place = given;
  Document* active = ActiveDocument();
  bool bare = FolderOf(place.file).empty() && place.file.find(':') == std::string::npos;
  if (bare && active && FileNameOf(active->path) == place.file) {
    LRESULT position = Sci(active->view, SCI_FINDCOLUMN, std::max(0, place.line - 1), 0);
    Sci(active->view, SCI_GOTOPOS, position);
    SetFocus(active->view);
    return;
  }
  if (bare) {
    std::string ext = UpperExtension(place.file);
    std::string include;
    if (ext == "DEC" || ext == "M4" || ext == "INC") {
      std::string folder = InstallFolder(LoadCompilerOptions(Shell().settings, EnvironmentValue("KVRDIR")).KVRPath);
      if (!folder.empty()) include = folder + "include\\" + place.file;
    }
    if (!include.empty() && Shell().files.Exists(include))
      place.file = include;
    else if (active && !active->untitled)
      place.file = FolderOf(active->path) + place.file;
  }
  if (Document* open = FindDocument(AbsolutePath(place.file)))
    ActivateDocument(*open);
  else
    OpenFile(place.file);
  Document* target = FindDocument(AbsolutePath(place.file));
  if (!target) return;
  LRESULT position =
      place.line == -1 ? place.column
                       : Sci(target->view, SCI_FINDCOLUMN, std::max(0, place.line - 1), std::max(0, place.column - 1));
  Sci(target->view, SCI_GOTOPOS, position);
  SetFocus(target->view);
}

// A scroll moves the drawn lines, but the band below the last line is drawn with them, so the whole list is
// drawn again.
LRESULT CALLBACK ConsoleScrollProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  auto own = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(list, GWLP_USERDATA));
  if (message == WM_VSCROLL || message == WM_MOUSEWHEEL) InvalidateRect(list, nullptr, TRUE);
  return CallWindowProcA(own, list, message, wParam, lParam);
}

// A line on the console colours, or on the highlight when it is selected. Below the last line the pane is
// filled too, so that a coloured console has no white band under its lines.
void DrawConsoleLine(HWND console, const DRAWITEMSTRUCT& draw) {
  if (!(draw.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
  const StyleGroup& style = Shell().colours[Style::Console];
  HDC dc = draw.hDC;
  bool selected = draw.itemState & ODS_SELECTED;
  COLORREF back = selected ? GetSysColor(COLOR_HIGHLIGHT) : style.BackColor;
  COLORREF text = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : style.ForeColor;
  SetBkMode(dc, TRANSPARENT);
  HBRUSH brush = CreateSolidBrush(back);
  HPEN pen = CreatePen(PS_SOLID, 1, back);
  HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
  const RECT& item = draw.rcItem;
  Rectangle(dc, item.left, item.top, item.right, item.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  DeleteObject(brush);
  if (!WhiteBackground()) {
    RECT client, below = item;
    GetClientRect(console, &client);
    below.top = item.bottom;
    below.bottom = client.bottom;
    if (below.bottom > below.top) {
      HBRUSH fill = CreateSolidBrush(style.BackColor);
      FillRect(dc, &below, fill);
      DeleteObject(fill);
    }
  }
  std::string line = LineAt(static_cast<int>(draw.itemID));
  SetTextColor(dc, text);
  RECT area = item;
  area.left += 2;
  DrawTextA(dc, line.c_str(), static_cast<int>(line.size()), &area, DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_NOPREFIX);
  if (selected) DrawFocusRect(dc, &item);
}

// The height of a line: that of a font whose cell is the console size in pixels, plus a little air, and never
// less than the console font itself needs.
int ConsoleLineHeight() {
  const StyleGroup& style = Shell().colours[Style::Console];
  HDC screen = GetDC(nullptr);
  auto heightOf = [&](HFONT font) {
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen, &metrics);
    SelectObject(screen, previous);
    return static_cast<int>(metrics.tmHeight);
  };
  HFONT measured = CreateFontA(style.FontSize, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                               DrawnFace(style.FontName).substr(0, 31).c_str());
  int height = heightOf(measured) + 6;
  DeleteObject(measured);
  if (Shell().consoleFont) height = std::max(height, heightOf(Shell().consoleFont) + 2);
  ReleaseDC(nullptr, screen);
  return height;
}

LRESULT CALLBACK ConsoleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      HWND list = CreateWindowExA(
          0, "listbox", "",
          WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
          0, 0, 0, 0, window, reinterpret_cast<HMENU>(Id(Control::ConsoleList)), Shell().instance, nullptr);
      Shell().consoleList = list;
      // Drawn through a bitmap, so that a run of new lines does not flicker. The bitmap starts white; a console
      // of another colour always holds a line, whose drawing fills the band below the lines.
      InstallBufferedPaint(list, RGB(255, 255, 255));
      SetWindowLongPtrA(list, GWLP_USERDATA, GetWindowLongPtrA(list, GWLP_WNDPROC));
      SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ConsoleScrollProc));
      ApplyConsoleStyle();
      AddPlaceholderIfEmpty();
      return 0;
    }
    case WM_SIZE: {
      RECT client;
      GetClientRect(window, &client);
      MoveWindow(Shell().consoleList, client.left, client.top, client.right, client.bottom - client.top, TRUE);
      InvalidateRect(Shell().consoleList, nullptr, TRUE);
      return 0;
    }
    case kDrawAddedLines:
      Shell().consoleLinesPending = false;
      SendMessageA(Shell().consoleList, WM_SETREDRAW, TRUE, 0);
      SendMessageA(Shell().consoleList, LB_SETTOPINDEX, SendMessageA(Shell().consoleList, LB_GETCOUNT, 0, 0) - 1, 0);
      InvalidateRect(Shell().consoleList, nullptr, TRUE);
      return 0;
    case WM_CLOSE:
      SendMessageA(Shell().splitter, tilebar::kHideLowerPane, 0, 0);
      return 0;
    case WM_CTLCOLORLISTBOX: {
      const StyleGroup& console = Shell().colours[Style::Console];
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, console.ForeColor);
      SetBkColor(dc, console.BackColor);
      if (Shell().consoleBrush) DeleteObject(Shell().consoleBrush);
      Shell().consoleBrush = CreateSolidBrush(console.BackColor);
      return reinterpret_cast<LRESULT>(Shell().consoleBrush);
    }
    case WM_MEASUREITEM: {
      auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (wParam == Id(Control::ConsoleList)) {
        measure.itemHeight = static_cast<UINT>(ConsoleLineHeight());
        return TRUE;
      }
      if (wParam == 0 && MeasureMenuItem(measure)) return TRUE;
      break;
    }
    case WM_DRAWITEM: {
      auto& draw = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (wParam == Id(Control::ConsoleList)) {
        if (draw.itemID != static_cast<UINT>(-1)) DrawConsoleLine(window, draw);
        return TRUE;
      }
      if (wParam == 0 && DrawMenuItem(draw)) return TRUE;
      break;
    }
    case WM_MENUCHAR:
      if (HIWORD(wParam) == MF_POPUP) return MenuCharacter(wParam, lParam);
      break;
    case WM_CONTEXTMENU: {
      HMENU menu = CreatePopupMenu();
      for (Command command : ConsoleMenuItems()) AppendMenuA(menu, MF_STRING, Id(command), RowOf(command).label);
      MakeOwnerDrawn(menu);
      TrackPopupMenu(menu, 0, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), 0, window, nullptr);
      DestroyMenu(menu);
      return 0;
    }
    case WM_COMMAND: {
      int id = LOWORD(wParam);
      int selected = static_cast<int>(SendMessageA(Shell().consoleList, LB_GETCURSEL, 0, 0));
      if (id == Id(Command::CopyConsole)) {
        std::string all;
        int count = static_cast<int>(SendMessageA(Shell().consoleList, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) all += LineAt(i) + "\r\n";
        CopyToClipboard(Shell().main, all);
      } else if (id == Id(Command::CopyConsoleLine)) {
        CopyToClipboard(Shell().main, LineAt(selected));
      } else if (id == Id(Command::ClearConsole)) {
        ConsoleClear();
      } else if (id == Id(Command::CloseConsole)) {
        SendMessageA(window, WM_CLOSE, 0, 0);
      } else if (id == Id(Command::JumpToError) || (id == Id(Control::ConsoleList) && HIWORD(wParam) == LBN_DBLCLK)) {
        if (auto place = ParseConsoleLine(LineAt(selected))) JumpTo(*place);
      }
      return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

bool RegisterConsoleClass() {
  WNDCLASSEXA c{sizeof c};
  c.lpfnWndProc = ConsoleProc;
  c.cbWndExtra = 4;
  c.hInstance = Shell().instance;
  c.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32513));
  c.lpszClassName = kConsoleClass;
  return RegisterClassExA(&c) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CreateConsole(HWND main) {
  Shell().console =
      CreateWindowExA(WS_EX_TOOLWINDOW, kConsoleClass, " Output Console", WS_CHILD | WS_CLIPCHILDREN | WS_BORDER, 0, 0,
                      0, 0, main, nullptr, Shell().instance, nullptr);
  return Shell().console;
}

void ConsoleAddLine(std::string_view line) {
  if (line.empty() || !Shell().consoleList) return;
  // The placeholder goes once there is real output.
  if (SendMessageA(Shell().consoleList, LB_GETCOUNT, 0, 0) == 1 && LineAt(0) == " ")
    SendMessageA(Shell().consoleList, LB_RESETCONTENT, 0, 0);
  // A run adds all of its lines before the editor's loop runs again. Drawn and scrolled to one by one, a few
  // thousand error lines held the editor for minutes, so the list is drawn once, when the lines are all in.
  if (!Shell().consoleLinesPending) {
    Shell().consoleLinesPending = true;
    SendMessageA(Shell().consoleList, WM_SETREDRAW, FALSE, 0);
    PostMessageA(Shell().console, kDrawAddedLines, 0, 0);
  }
  std::string text(line);
  SendMessageA(Shell().consoleList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void ConsoleSelectLastLine() {
  SendMessageA(Shell().consoleList, LB_SETCURSEL, SendMessageA(Shell().consoleList, LB_GETCOUNT, 0, 0) - 1, 0);
}

void ConsoleClear() {
  SendMessageA(Shell().consoleList, LB_RESETCONTENT, 0, 0);
  AddPlaceholderIfEmpty();
}

void ConsoleShow(bool show) {
  if (show) AddPlaceholderIfEmpty();
  SendMessageA(Shell().splitter, show ? tilebar::kShowLowerPane : tilebar::kHideLowerPane, 0, 0);
}

void ConsoleLeaveAbove(int pixels) {
  RECT client{};
  GetClientRect(Shell().splitter, &client);
  SendMessageA(Shell().splitter, tilebar::kSetUpperHeight, 0, std::max<LPARAM>(0, client.bottom - pixels));
}

HWND ConsoleList() { return Shell().consoleList; }

void ApplyConsoleStyle() {
  HWND list = Shell().consoleList;
  if (!list) return;
  const StyleGroup& style = Shell().colours[Style::Console];
  HFONT font = NewFont(DrawnFace(style.FontName).c_str(), style.FontSize, style.FontBold ? FW_BOLD : FW_NORMAL,
                       style.FontItalic != 0, style.FontUnderline != 0);
  SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (Shell().consoleFont) DeleteObject(Shell().consoleFont);
  Shell().consoleFont = font;
  SendMessageA(list, LB_SETITEMHEIGHT, 0, ConsoleLineHeight());
  if (WhiteBackground()) {
    if (SendMessageA(list, LB_GETCOUNT, 0, 0) == 1 && LineAt(0) == " ") SendMessageA(list, LB_RESETCONTENT, 0, 0);
  } else {
    AddPlaceholderIfEmpty();
  }
  InvalidateRect(list, nullptr, TRUE);
}

}  // namespace quade
