// The frame's pieces around the documents: the toolbar, the status bar, the tab strip, the menus and the
// accelerators, and the layout and notifications that tie them together.

#pragma once

#include <windows.h>

#include <string_view>

#include "editor/options/settings.h"

namespace quade {

struct Document;

void CreateToolbar(HWND main);
// Replaces the toolbar's buttons with those of MenuIconSetting 0, 1 or 2; the menus follow the set.
void SetToolbarIconSet(int menuIconSetting);
// Whether the menus draw from the icon list rather than the bitmap strips.
bool AltIconSet();
// Enables the toolbar's buttons as the active document allows.
void UpdateToolbarState();
// The menu bar made again for new colours, with its recent files, check marks and window list.
LRESULT RebuildMenus(WPARAM wParam, LPARAM lParam);
// Paints the control into a bitmap first and ignores erasing, so that it does not flicker; the bitmap is
// filled with `fill` first unless it is CLR_NONE.
void InstallBufferedPaint(HWND control, COLORREF fill);
// Switches visual styles off for the window, where the system has them.
void SetWindowThemeOff(HWND window);
void CreateStatusBar(HWND main);
void UpdateStatusBar();
void CreateTabStrip(HWND main);
// The tab options of the settings, applied to the strip.
void ReadTabOptions();
void DrawTab(const DRAWITEMSTRUCT& draw);
void SetTabColour(int colour);
void AddTab(Document& document);
void RemoveTab(Document& document);
void SelectTab(const Document& document);
void SetTabText(const Document& document);
void MarkTabModified(const Document& document, bool modified);
Document* DocumentAtTab(int index);
bool TabShows(std::string_view fileName);
void ShowTabMenu(POINT screen);
void CreateMainMenu(HWND main);
// The owner-drawn menus: every item below the bar is drawn here by its command.
void MakeOwnerDrawn(HMENU menu);
bool MeasureMenuItem(MEASUREITEMSTRUCT& measure);
bool DrawMenuItem(DRAWITEMSTRUCT& draw);
LRESULT MenuCharacter(WPARAM wParam, LPARAM lParam);
void UpdateRecentFilesMenu();
void SetViewMenuChecks(const EditorOptions& options);
HACCEL CreateAccelerators();
LRESULT OnNotify(NMHDR& header);

}  // namespace quade
