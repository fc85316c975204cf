// The option windows: windows built in code from a table of controls. OK reads every control into a fresh
// record, stores the section and applies it to the active view.

#pragma once

#include <windows.h>

#include <string>

namespace quade {

// Modal: each runs a loop of its own until it closes.
void ShowEditorOptions(HWND owner);
void ShowFoldingOptions(HWND owner);
void ShowCompilerOptions(HWND owner);
void ShowColorOptions(HWND owner);
// Modeless: the main window stays usable; a second call brings the open one forward.
void ShowPrintingOptions(HWND owner);

// Sets the active view up again from what was just stored; the other views keep theirs until they are.
void ApplyOptionsToActiveView();

// The system's folder browser; the folder picked, or empty after Cancel. Folders that are not on a drive
// letter, and system folders other than a drive's root, cannot be chosen.
std::string BrowseForFolder(HWND owner, const char* title, const std::string& initialFolder);

}  // namespace quade
