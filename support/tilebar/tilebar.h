// The splitter control: two panes, one above the other, with a bar between them that the user can drag.
//
// Loading tilebar.dll registers the class for the whole process. The panes are siblings of the control, not its
// children, since an MDI client takes its parent for the frame; the control lays them over its own rectangle.

#pragma once

#include <windows.h>

namespace tilebar {

constexpr char kLibraryName[] = "tilebar";
constexpr char kClassName[] = "tilebarctrl";
constexpr int kBarHeight = 5;

constexpr UINT kSetPanes = WM_USER + 1;        // wParam: the upper window, lParam: the lower one
constexpr UINT kSetStacked = WM_USER + 4;      // accepted and without effect: the panes are always stacked
constexpr UINT kSetUpperHeight = WM_USER + 5;  // lParam: pixels, kept as given even where they do not fit
constexpr UINT kGetUpperHeight = WM_USER + 6;  // the height last set or dragged to, whatever is showing
constexpr UINT kHideLowerPane = WM_USER + 11;
constexpr UINT kShowLowerPane = WM_USER + 12;

}  // namespace tilebar
