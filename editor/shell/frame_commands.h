// What the frame runs: its commands and close-all roads, the saved file set, the console window, printing and
// help.

#pragma once

#include <windows.h>

namespace quade {

// The console.
bool RegisterConsoleClass();
HWND CreateConsole(HWND main);
// Gives the console list the font and colours of the console style, after a change of them.
void ApplyConsoleStyle();

// Printing.
bool PageSetup(HWND owner);
void PrintFile(HWND owner);

// Help.
void ShowAbout(HWND owner);
void ContextHelp(HWND owner);

// Commands.
// Runs the command; false when no one took it.
bool RunCommand(int id, int code, HWND control);
void CloseAllWindows();
// Saves the file set and asks every document to close; true when none is left.
bool CloseAllOnExit();
void SaveFileSet();
void LoadFileSet();

}  // namespace quade
