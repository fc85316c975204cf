// The colour combo box: creation, the subclass procedure that answers the control's messages, and item drawing.
// Each control keeps its state in one block on the process heap, attached to its window as a property.

#include "support/huebox/huebox.h"

#include <windows.h>

#include <commdlg.h>

#include <algorithm>
#include <string>

#include "runtime/imports.h"
#include "support/huebox/colors.h"

namespace huebox {
namespace {

constexpr char kBlockProperty[] = "CBCOLORDATAPTR";
constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                         CBS_HASSTRINGS | CBS_DISABLENOSCROLL;
static_assert(kStyle == 0x50210A13);

// The layout is that of the block that other modules may find under the property: 32-bit fields only.
struct HueboxData {
  WNDPROC previous;
  ColorRef automatic;
  ColorRef custom;
  ColorRef slots[16];
};
static_assert(sizeof(HueboxData) == 19 * 4);

bool started = false;

HueboxData* BlockOf(HWND window) { return static_cast<HueboxData*>(GetPropA(window, kBlockProperty)); }

// The custom item asks the user first when `ask` is set. A cancelled dialog keeps the colour and the slots as
// they were, whatever was changed in it.
ColorRef IndexToColor(HWND window, HueboxData& block, int32_t index, bool ask) {
  if (index == kCustomItem && ask) {
    COLORREF offered[16];
    std::copy(std::begin(block.slots), std::end(block.slots), offered);
    CHOOSECOLORA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window;
    dialog.hInstance = reinterpret_cast<HWND>(GetWindowLongPtrA(GetParent(window), GWLP_HINSTANCE));
    dialog.rgbResult = block.custom;
    dialog.lpCustColors = offered;
    dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (ChooseColorA(&dialog)) {
      block.custom = dialog.rgbResult;
      std::copy(std::begin(offered), std::end(offered), block.slots);
    }
  }
  return ItemColor(index, block.automatic, block.custom);
}

// The item's text without the blanks and control characters around it.
std::string ItemText(HWND window, UINT item) {
  const LRESULT length = SendMessageA(window, CB_GETLBTEXTLEN, item, 0);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT copied = SendMessageA(window, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  const auto printable = [](char c) { return c >= 33 && c <= 126; };
  const auto first = std::find_if(text.begin(), text.end(), printable);
  const auto last = std::find_if(text.rbegin(), text.rend(), printable).base();
  return first < last ? std::string(first, last) : std::string();
}

void DrawItemText(HDC context, const std::string& text, RECT area, int background, int foreground) {
  SetBkColor(context, GetSysColor(background));
  SetTextColor(context, GetSysColor(foreground));
  DrawTextA(context, text.c_str(), static_cast<int>(text.size()), &area, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

LRESULT DrawItem(HWND window, HueboxData& block, const DRAWITEMSTRUCT& item) {
  if (item.itemID == static_cast<UINT>(-1)) return 0;
  if (!(item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return -1;
  HDC context = item.hDC;
  RECT area = item.rcItem;
  FillRect(context, &area, GetSysColorBrush(COLOR_WINDOW));

  const std::string text = ItemText(window, item.itemID);
  RECT textArea = area;
  textArea.left = 28;
  DrawItemText(context, text, textArea, COLOR_WINDOW, COLOR_WINDOWTEXT);

  const bool inSelectionField = item.itemState & ODS_COMBOBOXEDIT;
  if (item.itemState & ODS_SELECTED) {
    // The closed combo box keeps the window colours; only the open list shows the highlight.
    if (!inSelectionField) {
      FillRect(context, &area, GetSysColorBrush(COLOR_HIGHLIGHT));
      DrawItemText(context, text, textArea, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT);
    }
    SetTextColor(context, GetSysColor(COLOR_WINDOWTEXT));
    DrawFocusRect(context, &area);
  }

  const int left = inSelectionField ? 4 : 3;
  const int right = inSelectionField ? 24 : 23;
  HBRUSH swatch = CreateSolidBrush(IndexToColor(window, block, static_cast<int32_t>(item.itemID), false));
  HGDIOBJ previous = SelectObject(context, swatch);
  RoundRect(context, left, area.top + 2, right, area.bottom - 2, 3, 3);
  SelectObject(context, previous);
  DeleteObject(swatch);
  return -1;
}

LRESULT CALLBACK HueboxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HueboxData* block = BlockOf(window);
  if (!block) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case kSetAutomaticColor:
      block->automatic = static_cast<ColorRef>(wParam);
      return 0;
    case kSetCustomColor:
      block->custom = static_cast<ColorRef>(wParam);
      return 0;
    case kGetAutomaticColor:
      return block->automatic;
    case kGetCustomColor:
      return block->custom;
    case kGetSelectedColor: {
      const LRESULT selected = CallWindowProcA(block->previous, window, CB_GETCURSEL, 0, 0);
      if (selected == CB_ERR) break;
      return IndexToColor(window, *block, static_cast<int32_t>(selected), wParam != 0);
    }
    case WM_DRAWITEM:
      return DrawItem(window, *block, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_DESTROY:
      if (block->previous) SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(block->previous));
      RemovePropA(window, kBlockProperty);
      HeapFree(GetProcessHeap(), 0, block);
      return 0;
  }
  return CallWindowProcA(block->previous, window, message, wParam, lParam);
}

}  // namespace

int32_t StartLibrary() { return HueboxEntry(); }

int32_t HueboxEntry() {
  if (started) return 0;
  started = true;
  if (const uint32_t kxl = kvr::dll::KrtKstLoadLibrary("kxl")) {
    using Start = int32_t(__stdcall*)();
    if (const auto start = reinterpret_cast<Start>(
            GetProcAddress(reinterpret_cast<HMODULE>(static_cast<uintptr_t>(kxl)), "%_StartLibrary_kxl")))
      start();
  }
  for (const char* name : {"gdi32", "user32", "kernel32", "comctl32", "comdlg32"}) kvr::dll::KrtKstLoadLibrary(name);
  return 0;
}

uint32_t CreateHuebox(uint32_t parent, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                      uint32_t automaticColor, uint32_t customColor) {
  HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(parent));
  HWND window = CreateWindowExA(WS_EX_CLIENTEDGE, "COMBOBOX", "", kStyle, x, y, width, height, owner,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                                reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE)), nullptr);
  if (!window) return 0;
  for (const Hue& hue : kHues) SendMessageA(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(hue.name.data()));

  auto* block = static_cast<HueboxData*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(HueboxData)));
  if (!block) {
    // Without its block the window could draw nothing, so it is not left behind.
    DestroyWindow(window);
    return 0;
  }
  block->automatic = automaticColor;
  block->custom = customColor;
  const std::array<ColorRef, 16> slots = InitialCustomSlots();
  std::copy(slots.begin(), slots.end(), block->slots);
  // The property goes on first, since the procedure finds its block there from the first message on.
  SetPropA(window, kBlockProperty, block);
  block->previous =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HueboxWndProc)));
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
}

}  // namespace huebox
