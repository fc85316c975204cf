// The layouts of the Find and Replace dialogs. The system's dialogs take them as templates in memory: combo boxes
// with the search histories in place of plain fields, and an Origin group ("From the top") that is ours.

#pragma once

#include <windows.h>

#include <vector>

namespace quade::engine {

// Controls of both layouts that the engine reads and sets; the rest belong to the system's dialog.
inline constexpr int kFindCombo = 1152, kReplaceCombo = 1153;
inline constexpr int kWholeWord = 1040, kMatchCase = 1041, kUp = 1056, kDown = 1057;
inline constexpr int kFromCursor = 1027, kFromTop = 1028;

// The dialog template, DWORD-aligned as the system wants it; it lives as long as the vector does.
std::vector<DWORD> FindDialogTemplate(bool replace);

}  // namespace quade::engine
