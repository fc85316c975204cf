// Every item below the menu bar is drawn by the editor: one text and one icon per command, in the menu colours
// of the colour options. An item is a column with its 16-pixel icon, the label, and the accelerator text in a
// column at the right whose width is that of the menu's widest accelerator text.
//
// The texts are kept here by command as the menus are built, since some of them (recent files, templates, the
// tools folder, the document's go-to and search items) are made at run time.

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "editor/shell/bars.h"
#include "editor/shell/core/menus.h"
#include "editor/shell/frame_parts.h"
#include "editor/shell/state.h"

namespace quade {
namespace {

constexpr UINT kSeparatorLikeItem = Id(Command::SeparatorItem);

// The text of each owner-drawn item, by command; separators have none.
std::map<UINT, std::string>& Texts() {
  static std::map<UINT, std::string> texts;
  return texts;
}

const std::string* TextOf(ULONG_PTR key) {
  auto found = Texts().find(static_cast<UINT>(key));
  return key == 0 || found == Texts().end() ? nullptr : &found->second;
}

std::string_view TextOrEmpty(ULONG_PTR key) {
  const std::string* text = TextOf(key);
  return text ? std::string_view(*text) : std::string_view();
}

int TextWidth(HDC dc, std::string_view text) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// The width of the widest accelerator text of the menu; 0 when none of its items has one.
int AcceleratorColumn(HDC dc, HMENU menu) {
  int widest = 0;
  for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i) {
    MENUITEMINFOA item{sizeof item};
    item.fMask = MIIM_DATA;
    if (!GetMenuItemInfoA(menu, i, TRUE, &item)) continue;
    std::string_view accelerator = MenuItemAccelerator(TextOrEmpty(item.dwItemData));
    if (!accelerator.empty()) widest = std::max(widest, TextWidth(dc, accelerator));
  }
  return widest;
}

void FillWith(HDC dc, RECT r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void DrawSwatch(HDC dc, int top, COLORREF colour) {
  RECT outer{4, top, 20, top + 16};
  FillRect(dc, &outer, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RECT inner{5, top + 1, 19, top + 15};
  FillWith(dc, inner, colour);
}

struct ItemLook {
  bool selected, inactive, checked;
};

// The icon column: the item's icon, its check mark or its colour square, framed; empty for items without one.
void DrawIconColumn(const DRAWITEMSTRUCT& draw, const ItemLook& look, int iconColumnRight, int cyMenu) {
  const RECT& r = draw.rcItem;
  MenuImages images = MenuItemImages(static_cast<int>(draw.itemData), TextOrEmpty(draw.itemData));
  MenuIcon icon = MenuItemIcon(images, look.checked, AltIconSet());
  if (icon.source == IconSource::None) return;
  RECT column{r.left, r.top, r.left + iconColumnRight, r.top + cyMenu + 1};
  FillRect(draw.hDC, &column, GetSysColorBrush(COLOR_MENU));
  int x = r.left + (iconColumnRight - 1) / 2 - 8, y = (r.top + r.bottom) / 2 - 8;
  const ImageLists& lists = Images();
  if (icon.source == IconSource::Swatch) {
    DrawSwatch(draw.hDC, y, TabColourSwatch(static_cast<int>(draw.itemData)));
  } else if (icon.source == IconSource::Strip) {
    // A check mark is drawn in the normal look whatever the item's state.
    HIMAGELIST list = look.inactive && !look.checked ? lists.disabled : lists.strips;
    if (list) ImageList_Draw(list, icon.index, draw.hDC, x, y, ILD_TRANSPARENT);
  } else if (lists.small) {
    COLORREF foreground = look.inactive && !look.checked ? RGB(124, 124, 124) : CLR_DEFAULT;
    ImageList_DrawEx(lists.small, icon.index, draw.hDC, x, y, 0, 0, CLR_NONE, foreground, ILD_TRANSPARENT);
  }
  DrawEdge(draw.hDC, &column, BDR_RAISEDINNER, BF_RECT | BF_FLAT);
}

void DrawSeparator(const DRAWITEMSTRUCT& draw, int iconColumnRight) {
  RECT r = draw.rcItem;
  RECT back{r.left + iconColumnRight, r.top, r.right, r.bottom};
  FillWith(draw.hDC, back, Shell().colours.SubMenuTextBackColor);
  int middle = (r.top + r.bottom) / 2;
  RECT line{r.left + iconColumnRight + 4, middle, r.right, middle + 2};
  DrawEdge(draw.hDC, &line, EDGE_ETCHED, BF_TOP);
}

}  // namespace

void MakeOwnerDrawn(HMENU menu) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOA item{sizeof item};
    item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    item.cch = 0;
    item.dwTypeData = nullptr;
    if (!GetMenuItemInfoA(menu, i, TRUE, &item)) continue;
    std::string text(item.cch + 1, '\0');
    item.dwTypeData = text.data();
    item.cch += 1;
    if (!GetMenuItemInfoA(menu, i, TRUE, &item)) continue;
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    if (item.hSubMenu) MakeOwnerDrawn(item.hSubMenu);
    if (item.fType & MFT_OWNERDRAW) continue;
    bool separator = (item.fType & MFT_SEPARATOR) != 0;
    if (!separator) Texts()[item.wID] = text;
    MENUITEMINFOA change{sizeof change};
    change.fMask = MIIM_FTYPE | MIIM_DATA;
    change.fType = (item.fType & ~MFT_STRING) | MFT_OWNERDRAW;
    change.dwItemData = separator ? 0 : item.wID;
    SetMenuItemInfoA(menu, i, TRUE, &change);
  }
}

bool MeasureMenuItem(MEASUREITEMSTRUCT& measure) {
  if (measure.CtlType != ODT_MENU) return false;
  int cyMenu = GetSystemMetrics(SM_CYMENU);
  const std::string* text = TextOf(measure.itemData);
  if (!text || measure.itemData == kSeparatorLikeItem) {
    measure.itemWidth = 0;
    measure.itemHeight = (cyMenu + 1) / 2;
    return true;
  }
  HDC dc = GetDC(Shell().main);
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirectA(&metrics.lfMenuFont);
  HGDIOBJ old = SelectObject(dc, font);
  measure.itemWidth = TextWidth(dc, *text) + 60;
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(Shell().main, dc);
  measure.itemHeight = cyMenu + 1;
  return true;
}

bool DrawMenuItem(DRAWITEMSTRUCT& draw) {
  if (draw.CtlType != ODT_MENU) return false;
  const ColorOptions& colours = Shell().colours;
  HDC dc = draw.hDC;
  RECT r = draw.rcItem;
  int cyMenu = GetSystemMetrics(SM_CYMENU);
  // The icon column is as wide as the item is high.
  int iconColumnRight = cyMenu - 1 + 4;
  const std::string* text = TextOf(draw.itemData);
  if (!text || draw.itemData == kSeparatorLikeItem) {
    DrawSeparator(draw, iconColumnRight);
    return true;
  }
  ItemLook look{(draw.itemState & ODS_SELECTED) != 0, (draw.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0,
                (draw.itemState & ODS_CHECKED) != 0};
  std::string label(MenuItemLabel(*text)), accelerator(MenuItemAccelerator(*text));
  int acceleratorColumn = AcceleratorColumn(dc, reinterpret_cast<HMENU>(draw.hwndItem));

  // The item's ground, from the icon column on when there is an icon, else from the left edge.
  MenuImages images = MenuItemImages(static_cast<int>(draw.itemData), *text);
  bool hasIcon = images.bitmap >= 0 && !look.inactive;
  RECT ground{hasIcon ? r.left + iconColumnRight : r.left, r.top, r.right, r.bottom};
  if (look.selected && !look.inactive)
    FillWith(dc, ground, colours.SubMenuHiTextBackColor);
  else
    FillRect(dc, &ground, GetSysColorBrush(COLOR_MENU));
  DrawIconColumn(draw, look, iconColumnRight, cyMenu);

  SIZE labelSize{};
  GetTextExtentPoint32A(dc, label.c_str(), static_cast<int>(label.size()), &labelSize);
  int textTop = r.top + (r.bottom - r.top - labelSize.cy) / 2 - 4;
  RECT area{r.left + iconColumnRight, std::max(textTop, static_cast<int>(r.top)), r.right, r.bottom};
  COLORREF textColour;
  if (look.selected) {
    FillWith(dc, area, colours.SubMenuHiTextBackColor);
    textColour = look.inactive ? GetSysColor(COLOR_GRAYTEXT) : colours.SubMenuHiTextForeColor;
    HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    POINT frame[] = {
        {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, {r.left, r.top}};
    Polyline(dc, frame, 5);
    SelectObject(dc, pen);
  } else {
    FillWith(dc, area, colours.SubMenuTextBackColor);
    textColour = look.inactive ? GetSysColor(COLOR_GRAYTEXT) : colours.SubMenuTextForeColor;
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, textColour);
  UINT style = DST_PREFIXTEXT | (look.inactive && !look.selected ? DSS_DISABLED : DSS_NORMAL);
  HBRUSH back = CreateSolidBrush(colours.SubMenuTextBackColor);
  int y = textTop + 3;
  DrawStateA(dc, back, nullptr, reinterpret_cast<LPARAM>(label.c_str()), static_cast<WPARAM>(label.size()),
             r.left + iconColumnRight + 4, y, 0, 0, style);
  if (acceleratorColumn > 0 && !accelerator.empty())
    DrawStateA(dc, back, nullptr, reinterpret_cast<LPARAM>(accelerator.c_str()),
               static_cast<WPARAM>(accelerator.size()), r.right - acceleratorColumn - 8, y, 0, 0, style);
  DeleteObject(back);
  return true;
}

// Owner-drawn items have no mnemonics of their own; the letter after "&" in the item's text is found here.
LRESULT MenuCharacter(WPARAM wParam, LPARAM lParam) {
  auto* menu = reinterpret_cast<HMENU>(lParam);
  auto wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(LOWORD(wParam))));
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOA item{sizeof item};
    item.fMask = MIIM_DATA;
    if (!GetMenuItemInfoA(menu, i, TRUE, &item)) continue;
    const std::string* found = TextOf(item.dwItemData);
    if (!found) continue;
    const std::string& text = *found;
    size_t amp = text.find('&');
    while (amp != std::string::npos && amp + 1 < text.size() && text[amp + 1] == '&') amp = text.find('&', amp + 2);
    if (amp != std::string::npos && amp + 1 < text.size() &&
        std::toupper(static_cast<unsigned char>(text[amp + 1])) == wanted)
      return MAKELRESULT(i, MNC_EXECUTE);
  }
  return MAKELRESULT(0, MNC_IGNORE);
}

}  // namespace quade
