// The option windows: modal windows built in code from a table of controls, each running a loop of its own
// until it closes. OK reads every control into a fresh record, stores the section and applies it.

#pragma once

#include <windows.h>

namespace quade {

void ShowEditorOptions(HWND owner);
void ShowFoldingOptions(HWND owner);
void ShowCompilerOptions(HWND owner);
void ShowPrintingOptions(HWND owner);
void ShowColorOptions(HWND owner);

}  // namespace quade
