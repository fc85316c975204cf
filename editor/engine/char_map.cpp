// The Character Map: the 256 characters of the ANSI code page in the editor's font, 16 to a row. A click
// focuses a cell, a double-click inserts its character into the active view, the arrow keys move the focus, and
// the right button shows the character magnified while it is held.

#include <windows.h>
//
#include <commctrl.h>

#include <array>
#include <string>
#include <utility>

#include "editor/engine/owned_window.h"
#include "editor/engine/state.h"
#include "editor/text/char_map.h"

namespace quade::engine {
namespace {

constexpr char kMapClass[] = "QuadeCharacterMap";
constexpr int kFirstCell = 1024, kFirstMagnified = 1280, kStatusBar = 2000;
constexpr int kCell = 19, kPitch = 20, kOrigin = 8, kMagnified = 72;

struct CharMap {
  HFONT cellFont = nullptr, bigFont = nullptr;
  HHOOK hook = nullptr;
  HWND window = nullptr;
  int focused = 'A';
  HBRUSH focusBrush = nullptr;
};

CharMap& Map() {
  static CharMap map;
  return map;
}

void Repaint(int code) { InvalidateRect(GetDlgItem(Map().window, kFirstCell + code), nullptr, TRUE); }

void Focus(int code) {
  const int previous = std::exchange(Map().focused, code);
  Repaint(previous);
  Repaint(code);
  const std::string character(1, static_cast<char>(code));
  SendDlgItemMessageA(Map().window, kStatusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(AltCodeText(code).c_str()));
  SendDlgItemMessageA(Map().window, kStatusBar, SB_SETTEXTA, 1,
                      reinterpret_cast<LPARAM>((" Char: " + character).c_str()));
}

void InsertCharacter(int code) {
  const View view = ActiveView();
  // The zero byte ends the text the view is given, so nothing goes in; moving the caret as if it had would take
  // it over the next character, or between the two of a line end.
  if (!view || code == 0) return;
  const char text[2] = {static_cast<char>(code), '\0'};
  // At the caret, which stays in front of the character and then steps over it, selecting it. A macro records
  // both as they are meant, at the caret, not as the places they had.
  view.Call(SCI_INSERTTEXT, static_cast<uptr_t>(-1), reinterpret_cast<sptr_t>(text));
  view.Call(SCI_CHARRIGHTEXTEND);
}

// The cell under a point of the window's client area, or -1.
int CellAt(POINT point) {
  const int column = (point.x - kOrigin) / kPitch, row = (point.y - kOrigin) / kPitch;
  if (point.x < kOrigin || point.y < kOrigin || column > 15 || row > 15) return -1;
  return row * 16 + column;
}

LRESULT CALLBACK KeyHook(int code, WPARAM key, LPARAM flags) {
  // Only the first key-down of a press moves: no auto-repeat, no key-up.
  const bool firstPress = !(flags & (1 << 30)) && !(flags & (1u << 31));
  if (code == HC_ACTION && firstPress && Map().window) {
    const struct {
      WPARAM key;
      CellMove move;
    } moves[] = {{VK_LEFT, CellMove::Left},       {VK_RIGHT, CellMove::Right},      {VK_UP, CellMove::Up},
                 {VK_DOWN, CellMove::Down},       {VK_HOME, CellMove::RowStart},    {VK_END, CellMove::RowEnd},
                 {VK_PRIOR, CellMove::ColumnTop}, {VK_NEXT, CellMove::ColumnBottom}};
    for (const auto& [moveKey, move] : moves) {
      if (moveKey == key) Focus(MoveCell(Map().focused, move));
    }
  }
  return CallNextHookEx(Map().hook, code, key, flags);
}

LRESULT CALLBACK MapProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC: {
      const auto dc = reinterpret_cast<HDC>(wParam);
      const bool focused = GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kFirstCell + Map().focused;
      SetTextColor(dc, focused ? RGB(255, 255, 255) : RGB(0, 0, 0));
      SetBkColor(dc, focused ? RGB(0, 0, 160) : RGB(255, 255, 255));
      return reinterpret_cast<LRESULT>(focused ? Map().focusBrush : GetStockObject(WHITE_BRUSH));
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDCANCEL) SendMessageA(window, WM_CLOSE, 0, 0);
      if (id >= kFirstCell && id < kFirstMagnified) {
        if (HIWORD(wParam) == STN_CLICKED) Focus(id - kFirstCell);
        if (HIWORD(wParam) == STN_DBLCLK) InsertCharacter(id - kFirstCell);
      }
      return 0;
    }
    case WM_RBUTTONDOWN: {
      const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      const int code = CellAt(point);
      if (code < 0) return 0;
      RECT client;
      GetClientRect(window, &client);
      int x = point.x;
      if (x + kMagnified + 4 > client.right) x = client.right - kMagnified - 12;
      const int y = std::max<int>(point.y - kMagnified - 4, 10);
      SetWindowPos(GetDlgItem(window, kFirstMagnified + code), HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
      Focus(code);
      return 0;
    }
    case WM_RBUTTONUP:
      for (int code = 0; code < 256; ++code) ShowWindow(GetDlgItem(window, kFirstMagnified + code), SW_HIDE);
      return 0;
    default:
      return OwnedWindowDefault(window, message, wParam, lParam, State().host.mainWindow);
  }
}

}  // namespace

HWND OpenCharacterMap(std::string_view fontName) {
  RegisterOwnedClass(kMapClass, MapProc);

  CharMap& map = Map();
  const std::string font(fontName.substr(0, 63));
  map.cellFont = CreateFontA(-10 * 96 / 72, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, font.c_str());
  map.bigFont = CreateFontA(-48 * 96 / 72, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, font.c_str());
  map.focusBrush = CreateSolidBrush(RGB(0, 0, 160));
  const HWND owner = State().host.mainWindow;
  const POINT place = CentredOver(owner, 340, 380);
  const std::string caption = " ANSI Character Map for " + font;
  map.window =
      CreateWindowExA(WS_EX_DLGMODALFRAME, kMapClass, caption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                      place.x, place.y, 340, 380, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!map.window) return nullptr;
  for (int code = 0; code < 256; ++code) {
    const char text[2] = {static_cast<char>(code), '\0'};
    const int x = kOrigin + kPitch * (code % 16), y = kOrigin + kPitch * (code / 16);
    AddControl(map.window, "STATIC", text, SS_CENTER | SS_NOTIFY | SS_NOPREFIX, {x, y, kCell, kCell}, kFirstCell + code,
               map.cellFont);
    const HWND big = CreateWindowExA(
        WS_EX_CLIENTEDGE, "STATIC", text, WS_CHILD | SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX, x + 20, y + 20,
        kMagnified, kMagnified, map.window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstMagnified + code)),
        GetModuleHandleA(nullptr), nullptr);
    SendMessageA(big, WM_SETFONT, reinterpret_cast<WPARAM>(map.bigFont), 0);
  }
  const HWND status =
      CreateWindowExA(0, STATUSCLASSNAMEA, (" " + font).c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, map.window,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusBar)), GetModuleHandleA(nullptr), nullptr);
  const int parts[] = {160, 240, -1};
  SendMessageA(status, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
  Focus('A');
  map.hook = SetWindowsHookExA(WH_KEYBOARD, KeyHook, nullptr, GetCurrentThreadId());
  if (owner) EnableWindow(owner, FALSE);
  return map.window;
}

void RunCharacterMap() {
  const HWND window = OpenCharacterMap(CurrentOptions().colours[Style::Default].FontName.substr(0, 64));
  if (!window) return;
  // The dialog loop turns Escape into Cancel, which closes the map; Enter does nothing.
  RunDialogLoop(window);
  CharMap& map = Map();
  if (map.hook) UnhookWindowsHookEx(map.hook);
  DeleteObject(map.cellFont);
  DeleteObject(map.bigFont);
  DeleteObject(map.focusBrush);
  map = CharMap{};
}

}  // namespace quade::engine
