// What the engine's own small windows share. Each is built in code, disables its owner while it is open, and runs
// a message loop of its own until its WM_DESTROY posts the quit message.

#pragma once

#include <windows.h>

#include <string>

namespace quade::engine {

// A child control in the window's font.
HWND AddControl(HWND parent, const char* windowClass, const std::string& text, DWORD style, RECT place, int id,
                HFONT font, DWORD exStyle = 0);

// The top left corner of a window of this size centred over the owner, or over the screen without one.
POINT CentredOver(HWND owner, int width, int height);

// Registers the class of such a window: the arrow cursor over the face colour of buttons.
void RegisterOwnedClass(const char* name, WNDPROC procedure, UINT style = 0);

// What the window's procedure leaves to this: on WM_CLOSE the owner takes input again and the window goes,
// WM_DESTROY ends its loop, and the rest go to the default procedure.
LRESULT OwnedWindowDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam, HWND owner);

// Runs the window's loop to its end. Tab, Enter and Escape work as in a dialog.
void RunDialogLoop(HWND window);

}  // namespace quade::engine
