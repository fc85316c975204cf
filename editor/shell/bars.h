// What the toolbar, the tab strip and the menu painter share: the image lists that both the toolbar and the
// owner-drawn menus draw from, and the icon set chosen for them.

#pragma once

#include <windows.h>

#include <commctrl.h>

#include "editor/shell/core/bars.h"

namespace quade {

// Posted to the frame to show the tab menu at the screen point (wParam, lParam).
constexpr UINT kShowTabMenu = WM_USER + 998;

struct ImageLists {
  HIMAGELIST strips = nullptr;    // the normal tiles; the hot look is the normal look
  HIMAGELIST disabled = nullptr;  // the same tiles greyed
  HIMAGELIST small = nullptr;     // the 16-pixel icons, entry n being icon resource 200 + n
  HIMAGELIST large = nullptr;     // the 32-pixel icons of the large toolbar, entry n being resource 100 + n
  // The toolbar's icons greyed, for its disabled buttons, since not every system greys them itself.
  HIMAGELIST smallDisabled = nullptr, largeDisabled = nullptr;
};

// Built on first use; destroyed by DestroyImageLists at the end.
const ImageLists& Images();
void DestroyImageLists();

// The icon set of the toolbar; the menus draw from the icon list whenever it is not the strips.
IconSet CurrentIconSet();

// Whether tabs show the saved and modified diskettes.
bool TabModifiedIconsShown();
void DestroyTabImages();

// Paints the window through WM_PRINTCLIENT into a bitmap laid with `fill` (none for CLR_NONE), then copies it
// to the screen in one piece.
void PaintBuffered(HWND window, COLORREF fill);

// Takes the path tooltip away, and keeps it away, while a menu is open over it.
void ActivateTabTooltip(bool active);

// The tab strip's part of WM_NOTIFY: the tooltip that names a tab's document.
bool TabTooltip(const NMHDR& header, const char*& text);

}  // namespace quade
