// The tab strip: one owner-drawn tab per document, with a close box, a colour and a saved or modified diskette.
// The strip handles the left button itself: a press selects, a click on a close box closes that tab's document,
// and a press that turns into a drag trades the tab's place with each tab the cursor reaches. It paints into a
// bitmap first, so that hovering over the close boxes does not flicker.
//
// Tabs stand in the order of the documents, so a tab's index names its document and two files of one name in
// two folders never meet; a drag moves the documents with their tabs.

#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "editor/shell/bars.h"
#include "editor/shell/core/documents.h"
#include "editor/shell/frame_parts.h"
#include "editor/shell/state.h"

namespace quade {
namespace {

struct TabOptions {
  bool colours = true, closeButton = true, modifiedIcons = true;
};

// The strip's mouse state. `hotTab` is the tab whose close box is followed, `pressedTab` the one whose close box
// was pressed, `dragTab` the one being dragged.
struct TabMouse {
  int hotTab = -1, pressedTab = -1, dragTab = -1;
  bool overClose = false, dragging = false;
  RECT hotRect{};
};

struct TabStrip {
  TabOptions options;
  TabMouse mouse;
  WNDPROC previous = nullptr;
  HWND tooltip = nullptr;
  HIMAGELIST images = nullptr;
};

TabStrip& Strip() {
  static TabStrip strip;
  return strip;
}

Rect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

RECT ItemRect(int index) {
  RECT r{};
  SendMessageA(Shell().tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
  return r;
}

bool InCloseBox(const RECT& tab, POINT point) {
  Rect box = TabCloseBox(ToRect(tab));
  RECT r{box.left, box.top, box.right, box.bottom};
  return !IsRectEmpty(&tab) && PtInRect(&r, point);
}

int HitTest(POINT point) {
  TCHITTESTINFO hit{};
  hit.pt = point;
  return static_cast<int>(SendMessageA(Shell().tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

int Selected() { return static_cast<int>(SendMessageA(Shell().tabs, TCM_GETCURSEL, 0, 0)); }

int TabIndexOf(const Document& document) {
  auto& docs = Shell().documents;
  for (size_t i = 0; i < docs.size(); ++i)
    if (docs[i].get() == &document) return static_cast<int>(i);
  return -1;
}

std::string TabText(const Document& document) { return FileNameOf(document.path); }

// Selecting a tab in code sends no notification, so the document is activated here.
void SelectAndActivate(int index) {
  if (index != Selected()) SendMessageA(Shell().tabs, TCM_SETCURSEL, index, 0);
  if (Document* document = DocumentAtTab(index)) ActivateDocument(*document);
}

void Repaint(const RECT& r) {
  if (!IsRectEmpty(&r)) InvalidateRect(Shell().tabs, &r, FALSE);
}

// Follows the cursor over the tabs and their close boxes, repainting only the tabs whose look changes.
void FollowHover(POINT point) {
  TabMouse& m = Strip().mouse;
  int hit = HitTest(point);
  if (hit != m.hotTab && hit != -1 && m.hotTab != -1) m.pressedTab = -1;
  if (hit != m.hotTab && Strip().tooltip) SendMessageA(Strip().tooltip, TTM_POP, 0, 0);
  RECT oldRect = m.hotRect;
  bool wasOver = m.overClose;
  m.hotTab = hit;
  if (hit >= 0) {
    m.hotRect = ItemRect(hit);
    m.overClose = InCloseBox(m.hotRect, point);
  } else {
    SetRectEmpty(&m.hotRect);
    m.overClose = false;
  }
  if (!EqualRect(&oldRect, &m.hotRect) || wasOver != m.overClose) {
    Repaint(oldRect);
    Repaint(m.hotRect);
  }
}

void Relay(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Strip().tooltip) return;
  MSG relayed{window, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
  SendMessageA(Strip().tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void TrackLeave(HWND window) {
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
  TrackMouseEvent(&track);
}

void MoveTab(HWND window, POINT point);

void ButtonDown(HWND window, POINT point) {
  TabStrip& strip = Strip();
  int hit = HitTest(point);
  if (hit < 0) return;
  SelectAndActivate(hit);
  // A press may come without a move before it, so the hover state is brought up to date first.
  if (strip.options.closeButton) FollowHover(point);
  if (strip.options.closeButton && strip.mouse.hotTab == hit && strip.mouse.overClose) {
    strip.mouse.pressedTab = hit;
    Repaint(strip.mouse.hotRect);
    return;
  }
  POINT screen = point;
  ClientToScreen(window, &screen);
  if (DragDetect(window, screen)) {
    strip.mouse.dragging = true;
    strip.mouse.dragTab = hit;
    SetCapture(window);
    // The system's test takes the move that ended it; the cursor may already be over another tab.
    POINT now;
    GetCursorPos(&now);
    ScreenToClient(window, &now);
    MoveTab(window, now);
  }
}

void SwapTabs(int a, int b) {
  char textA[256] = {}, textB[256] = {};
  TCITEMA itemA{}, itemB{};
  itemA.mask = itemB.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
  itemA.pszText = textA;
  itemB.pszText = textB;
  itemA.cchTextMax = itemB.cchTextMax = sizeof textA;
  SendMessageA(Shell().tabs, TCM_GETITEMA, a, reinterpret_cast<LPARAM>(&itemA));
  SendMessageA(Shell().tabs, TCM_GETITEMA, b, reinterpret_cast<LPARAM>(&itemB));
  SendMessageA(Shell().tabs, TCM_SETITEMA, a, reinterpret_cast<LPARAM>(&itemB));
  SendMessageA(Shell().tabs, TCM_SETITEMA, b, reinterpret_cast<LPARAM>(&itemA));
  auto& docs = Shell().documents;
  std::swap(docs[a], docs[b]);
}

// One step of a drag: the dragged tab trades places with the tab under the cursor, which then lies under the
// tab's centre, and its document stays the active one.
void MoveTab(HWND window, POINT point) {
  TabMouse& m = Strip().mouse;
  int target = HitTest(point);
  if (target < 0 || target == m.dragTab) return;
  SwapTabs(m.dragTab, target);
  InvalidateRect(window, nullptr, FALSE);
  RECT r = ItemRect(target);
  POINT centre{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
  ClientToScreen(window, &centre);
  SetCursorPos(centre.x, centre.y);
  SelectAndActivate(target);
  m.dragTab = target;
}

void MouseMove(HWND window, WPARAM keys, POINT point) {
  TabStrip& strip = Strip();
  if (!(keys & MK_LBUTTON)) strip.mouse.dragging = false;
  if (strip.mouse.dragging) {
    MoveTab(window, point);
    return;
  }
  if (!strip.options.closeButton) return;
  FollowHover(point);
  TrackLeave(window);
}

void ButtonUp(POINT point) {
  TabStrip& strip = Strip();
  TabMouse& m = strip.mouse;
  if (strip.options.closeButton && m.pressedTab >= 0 && HitTest(point) == m.pressedTab &&
      InCloseBox(m.hotRect, point)) {
    // A completed click on a close box closes that tab's document, whichever is active.
    Document* document = DocumentAtTab(m.pressedTab);
    m.pressedTab = -1;
    m.overClose = false;
    if (document) CloseDocument(*document);
    // The tabs have moved up; the one now under the cursor becomes the hot one.
    FollowHover(point);
    return;
  }
  if (m.pressedTab >= 0) Repaint(m.hotRect);
  m.pressedTab = -1;
  m.overClose = false;
  if (m.dragging) {
    ReleaseCapture();
    ClipCursor(nullptr);
  }
}

LRESULT CALLBACK TabStripProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  TabMouse& m = Strip().mouse;
  switch (message) {
    case WM_PAINT:
      PaintBuffered(window, GetSysColor(COLOR_BTNFACE));
      return 1;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSELEAVE:
      Repaint(m.hotRect);
      m.hotTab = m.pressedTab = -1;
      SetRectEmpty(&m.hotRect);
      m.overClose = false;
      return 0;
    case WM_LBUTTONDOWN:
      Relay(window, message, wParam, lParam);
      ButtonDown(window, point);
      return -1;
    case WM_MOUSEMOVE:
      Relay(window, message, wParam, lParam);
      MouseMove(window, wParam, point);
      return -1;
    case WM_LBUTTONUP:
      ButtonUp(point);
      return 0;
    case WM_CAPTURECHANGED:
      if (m.dragging) {
        m.dragging = false;
        return -1;
      }
      return 0;
    default:
      return CallWindowProcA(Strip().previous, window, message, wParam, lParam);
  }
}

HIMAGELIST TabImages(bool iconSet) {
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 5, 0);
  for (int icon : {iconSet ? 306 : 280, 400, 401, 402, 403, 404, 405}) {
    HICON loaded =
        static_cast<HICON>(LoadImageA(Shell().instance, MAKEINTRESOURCEA(icon), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    ImageList_ReplaceIcon(images, -1, loaded);
    if (loaded) DestroyIcon(loaded);
  }
  return images;
}

}  // namespace

void ReadTabOptions() {
  EditorOptions o = LoadEditorOptions(Shell().settings, "");
  Strip().options = {o.ShowTabColors == 1, o.ShowTabCloseButton == 1, o.ShowTabFileModifiedIcons == 1};
  if (!Shell().tabs) return;
  SendMessageA(Shell().tabs, TCM_SETPADDING, 0, MAKELPARAM(Strip().options.closeButton ? 13 : 10, 0));
  RedrawWindow(Shell().tabs, nullptr, nullptr, RDW_INVALIDATE);
}

bool TabModifiedIconsShown() { return Strip().options.modifiedIcons; }

void CreateTabStrip(HWND main) {
  TabStrip& strip = Strip();
  Shell().tabs =
      CreateWindowExA(0, WC_TABCONTROLA, "",
                      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TCS_FOCUSNEVER | TCS_OWNERDRAWFIXED,
                      0, 0, 0, 0, main, reinterpret_cast<HMENU>(Id(Control::Tabs)), Shell().instance, nullptr);
  if (!Shell().tabs) return;
  SetWindowThemeOff(Shell().tabs);
  strip.tooltip =
      CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, main, nullptr, Shell().instance, nullptr);
  if (strip.tooltip) {
    // The whole strip is one tool; the main window is asked for its text, and names the tab under the cursor.
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = main;
    tool.uId = reinterpret_cast<UINT_PTR>(Shell().tabs);
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(strip.tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
  strip.previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(Shell().tabs, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TabStripProc)));
  strip.images = TabImages(CurrentIconSet() != IconSet::Strips);
  SendMessageA(Shell().tabs, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(strip.images));
  strip.mouse = {};
  ReadTabOptions();
  SendMessageA(Shell().tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(0, 24));
  if (Shell().guiFont) SendMessageA(Shell().tabs, WM_SETFONT, reinterpret_cast<WPARAM>(Shell().guiFont), 0);
}

void ActivateTabTooltip(bool active) {
  if (!Strip().tooltip) return;
  if (!active) SendMessageA(Strip().tooltip, TTM_POP, 0, 0);
  SendMessageA(Strip().tooltip, TTM_ACTIVATE, active, 0);
}

bool TabTooltip(const NMHDR& header, const char*& text) {
  if (header.hwndFrom != Strip().tooltip || !Shell().tabs) return false;
  // The text must outlive this call: the tooltip reads it afterwards.
  static std::string path;
  path.clear();
  POINT cursor;
  GetCursorPos(&cursor);
  ScreenToClient(Shell().tabs, &cursor);
  if (Document* document = DocumentAtTab(HitTest(cursor))) path = document->path;
  text = path.c_str();
  return true;
}

void DrawTab(const DRAWITEMSTRUCT& draw) {
  HWND tabs = Shell().tabs;
  const TabStrip& strip = Strip();
  int index = static_cast<int>(draw.itemID);
  RECT tab = ItemRect(index);
  char text[256] = {};
  TCITEMA item{};
  item.mask = TCIF_TEXT | TCIF_PARAM | TCIF_IMAGE;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(tabs, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
  auto data = static_cast<uint32_t>(item.lParam);
  int colourIndex = TabColourIndex(data);
  if (TabDataAfterPaint(data) != data) {
    TCITEMA moved{};
    moved.mask = TCIF_PARAM;
    moved.lParam = static_cast<LPARAM>(TabDataAfterPaint(data));
    SendMessageA(tabs, TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&moved));
  }
  TabColour colour = TabColours(colourIndex);
  HDC dc = draw.hDC;
  SetBkMode(dc, TRANSPARENT);
  int y = tab.top + (tab.bottom - tab.top - 16) / 2;
  int icon = strip.options.modifiedIcons ? (item.iImage == kPageImage ? kSaved : item.iImage) : kPageImage;
  // The selection is asked of the strip, since not every system marks the selected item in the draw record.
  bool selected = index == Selected();
  const TabMouse& m = strip.mouse;
  bool overClose = m.hotTab == index && m.overClose;
  int closeImage = CloseImage(selected, overClose, m.pressedTab == index, m.pressedTab >= 0 && m.pressedTab != index);
  if (selected) {
    FillRect(dc, &tab, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (strip.options.colours) {
      RECT band{draw.rcItem.left, draw.rcItem.top, draw.rcItem.right, draw.rcItem.top + 6};
      HBRUSH accent = CreateSolidBrush(colour.accent);
      FillRect(dc, &band, accent);
      DeleteObject(accent);
    }
    SetTextColor(dc, RGB(0, 0, 0));
  } else {
    HBRUSH fill = CreateSolidBrush(strip.options.colours ? colour.fill : GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &draw.rcItem, fill);
    DeleteObject(fill);
    SetTextColor(dc, RGB(116, 116, 116));
  }
  HIMAGELIST images = strip.images;
  if (images) {
    ImageList_Draw(images, icon, dc, tab.left + 6, y, ILD_NORMAL);
    if (strip.options.closeButton)
      ImageList_Draw(images, closeImage, dc, tab.right - 19, y + (selected ? 1 : 0), ILD_TRANSPARENT);
  }
  TextOutA(dc, tab.left + 28, tab.top + 4, text, static_cast<int>(strlen(text)));
}

void SetTabColour(int colour) {
  int index = Selected();
  if (index < 0) return;
  TCITEMA item{};
  item.mask = TCIF_PARAM;
  SendMessageA(Shell().tabs, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
  item.mask = TCIF_PARAM;
  item.lParam = static_cast<LPARAM>(TabData(static_cast<int>(static_cast<uint32_t>(item.lParam) & 0xFFFF), colour));
  SendMessageA(Shell().tabs, TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&item));
  InvalidateRect(Shell().tabs, nullptr, TRUE);
}

void AddTab(Document& document) {
  int index = TabIndexOf(document);
  std::string text = TabText(document);
  TCITEMA item{};
  item.mask = TCIF_TEXT | TCIF_PARAM | TCIF_IMAGE;
  item.pszText = text.data();
  item.iImage = kPageImage;
  // New tabs cycle through the five colours by their place at creation.
  item.lParam = static_cast<LPARAM>(TabData(index % 5));
  SendMessageA(Shell().tabs, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
  SendMessageA(Shell().tabs, TCM_SETCURSEL, index, 0);
  ShowWindow(Shell().tabs, SW_SHOW);
}

void RemoveTab(Document& document) {
  int index = TabIndexOf(document);
  if (index < 0) return;
  SendMessageA(Shell().tabs, TCM_DELETEITEM, index, 0);
  TabMouse& m = Strip().mouse;
  m.hotTab = m.pressedTab = -1;
  SetRectEmpty(&m.hotRect);
  m.overClose = false;
}

void SelectTab(const Document& document) {
  int index = TabIndexOf(document);
  if (index >= 0 && index != Selected()) SendMessageA(Shell().tabs, TCM_SETCURSEL, index, 0);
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
  SendMessageA(Shell().tabs, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
  int image = modified ? kModified : kSaved;
  if (item.iImage == image) return;
  item.iImage = image;
  SendMessageA(Shell().tabs, TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&item));
  Repaint(ItemRect(index));
}

Document* DocumentAtTab(int index) {
  auto& docs = Shell().documents;
  return index >= 0 && index < static_cast<int>(docs.size()) ? docs[index].get() : nullptr;
}

bool TabShows(std::string_view fileName) {
  return std::any_of(Shell().documents.begin(), Shell().documents.end(),
                     [&](const auto& d) { return TabText(*d) == fileName; });
}

void DestroyTabImages() {
  if (Strip().images) ImageList_Destroy(Strip().images);
  Strip().images = nullptr;
}

}  // namespace quade
