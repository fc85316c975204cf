// Every item below the menu bar is drawn by the editor: one text and one icon per command, in the menu colours
// of the colour options. The texts are kept here, by command, as the menus are built.

#include <windows.h>

#include <commctrl.h>

#include <cctype>
#include <map>
#include <string>

#include "editor/shell/core/menus.h"
#include "editor/shell/state.h"

namespace quade {
namespace {

// The text of each owner-drawn item, by command; separators have none.
std::map<UINT, std::string>& Texts() {
  static std::map<UINT, std::string> texts;
  return texts;
}

constexpr int kIconColumn = 24, kItemHeight = 22, kSeparatorHeight = 8;
constexpr int kCheckTile = 106;

std::pair<std::string, std::string> Split(const std::string& text) {
  size_t tab = text.find('\t');
  return tab == std::string::npos ? std::pair{text, std::string()}
                                  : std::pair{text.substr(0, tab), text.substr(tab + 1)};
}

}  // namespace

void MakeOwnerDrawn(HMENU menu) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[1024] = {};
    MENUITEMINFOA item{sizeof item};
    item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    item.dwTypeData = text;
    item.cch = sizeof text - 1;
    if (!GetMenuItemInfoA(menu, i, TRUE, &item)) continue;
    if (item.hSubMenu) MakeOwnerDrawn(item.hSubMenu);
    if (item.fType & MFT_OWNERDRAW) continue;
    bool separator = item.fType & MFT_SEPARATOR;
    // Submenus are found by the menu that holds them; their text goes under the submenu's handle.
    UINT key = item.hSubMenu ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(item.hSubMenu)) : item.wID;
    if (!separator) Texts()[key] = text;
    MENUITEMINFOA change{sizeof change};
    change.fMask = MIIM_FTYPE | MIIM_DATA;
    change.fType = (item.fType & ~MFT_STRING) | MFT_OWNERDRAW;
    change.dwItemData = separator ? 0 : key;
    SetMenuItemInfoA(menu, i, TRUE, &change);
  }
}

bool MeasureMenuItem(MEASUREITEMSTRUCT& measure) {
  if (measure.CtlType != ODT_MENU) return false;
  auto found = Texts().find(static_cast<UINT>(measure.itemData));
  if (measure.itemData == 0 || found == Texts().end()) {
    measure.itemWidth = 10;
    measure.itemHeight = kSeparatorHeight;
    return true;
  }
  auto [label, accelerator] = Split(found->second);
  HDC dc = GetDC(Shell().main);
  NONCLIENTMETRICSA metrics{sizeof metrics};
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirectA(&metrics.lfMenuFont);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE a{}, b{};
  GetTextExtentPoint32A(dc, label.c_str(), static_cast<int>(label.size()), &a);
  GetTextExtentPoint32A(dc, accelerator.c_str(), static_cast<int>(accelerator.size()), &b);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(Shell().main, dc);
  measure.itemWidth = kIconColumn + 8 + a.cx + (accelerator.empty() ? 0 : 24 + b.cx) + 8;
  measure.itemHeight = kItemHeight;
  return true;
}

bool DrawMenuItem(DRAWITEMSTRUCT& draw) {
  if (draw.CtlType != ODT_MENU) return false;
  const ColorOptions& colours = Shell().colours;
  RECT r = draw.rcItem;
  auto found = Texts().find(static_cast<UINT>(draw.itemData));
  bool separator = draw.itemData == 0 || found == Texts().end();
  bool selected = (draw.itemState & ODS_SELECTED) && !separator;
  bool grayed = draw.itemState & (ODS_GRAYED | ODS_DISABLED);
  HBRUSH back = CreateSolidBrush(selected ? colours.SubMenuHiTextBackColor : colours.SubMenuTextBackColor);
  FillRect(draw.hDC, &r, back);
  DeleteObject(back);
  if (separator) {
    RECT line{r.left + kIconColumn, (r.top + r.bottom) / 2, r.right - 2, (r.top + r.bottom) / 2 + 1};
    FillRect(draw.hDC, &line, GetSysColorBrush(COLOR_GRAYTEXT));
    return true;
  }
  if (selected) FrameRect(draw.hDC, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
  const MenuText* entry = FindMenuText(static_cast<int>(draw.itemID));
  int tile = entry ? entry->bitmap : -1;
  if (draw.itemID >= static_cast<UINT>(command::RecentFirst) && draw.itemID <= static_cast<UINT>(command::RecentLast))
    tile = 2;
  if (draw.itemState & ODS_CHECKED) tile = kCheckTile;
  HIMAGELIST images = grayed ? Shell().toolbarDisabled : Shell().toolbarImages;
  if (tile >= 0 && tile < 129 && images)
    ImageList_Draw(images, tile, draw.hDC, r.left + 4, r.top + (r.bottom - r.top - 16) / 2, ILD_TRANSPARENT);
  auto [label, accelerator] = Split(found->second);
  SetBkMode(draw.hDC, TRANSPARENT);
  SetTextColor(draw.hDC, grayed ? GetSysColor(COLOR_GRAYTEXT)
                                : (selected ? colours.SubMenuHiTextForeColor : colours.SubMenuTextForeColor));
  RECT text{r.left + kIconColumn + 8, r.top, r.right - 8, r.bottom};
  UINT flags = DT_SINGLELINE | DT_VCENTER | ((draw.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0);
  DrawTextA(draw.hDC, label.c_str(), -1, &text, flags | DT_LEFT);
  if (!accelerator.empty()) DrawTextA(draw.hDC, accelerator.c_str(), -1, &text, flags | DT_RIGHT | DT_NOPREFIX);
  return true;
}

// Owner-drawn items have no mnemonics of their own; the letter after "&" in the item's text is found here.
LRESULT MenuCharacter(WPARAM wParam, LPARAM lParam) {
  HMENU menu = reinterpret_cast<HMENU>(lParam);
  char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(LOWORD(wParam))));
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOA item{sizeof item};
    item.fMask = MIIM_DATA;
    if (!GetMenuItemInfoA(menu, i, TRUE, &item)) continue;
    auto found = Texts().find(static_cast<UINT>(item.dwItemData));
    if (!item.dwItemData || found == Texts().end()) continue;
    const std::string& text = found->second;
    size_t amp = text.find('&');
    while (amp != std::string::npos && amp + 1 < text.size() && text[amp + 1] == '&') amp = text.find('&', amp + 2);
    if (amp != std::string::npos && amp + 1 < text.size() &&
        std::toupper(static_cast<unsigned char>(text[amp + 1])) == wanted)
      return MAKELRESULT(i, MNC_EXECUTE);
  }
  return MAKELRESULT(0, MNC_IGNORE);
}

}  // namespace quade
