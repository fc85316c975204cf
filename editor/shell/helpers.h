// Small window services that the shell's own windows share: fonts made in points, the answer to a control's
// colour question, centring a window over its owner and reading a combo box's item.

#pragma once

#include <windows.h>

#include <string>

namespace quade {

// A font of the face at the size in points, from the stock GUI font's other values; null when none can be made.
// An empty face leaves the choice to the system. The caller deletes it.
HFONT NewFont(const char* face, int points, int weight, bool italic, bool underline);

// The font of the option windows: the system's icon-title font made again at 9 points; the stock ANSI_VAR_FONT
// when that cannot be made, and null (the controls keep the system font) when the icon-title font is unknown.
HFONT OptionFont();
// Deletes a font from OptionFont, but never a stock one.
void DeleteOptionFont(HFONT font);

// Sets both colours on the context and returns a brush of the background for a WM_CTLCOLOR answer. The brush
// is kept until the next call.
HBRUSH SetCtlColors(COLORREF text, COLORREF background, HDC context);

// Moves the window over the centre of its owner, kept on the screen.
void CenterWindow(HWND window, HWND owner);

// The text of an item of a combo box, the selected one for a negative index; empty when there is none.
std::string ComboGetText(HWND combo, int index);

// Registers the class of an option window: the arrow cursor on the button face. Registered at every opening,
// so a class left from the last time is no failure.
void RegisterOptionClass(const char* name, WNDPROC procedure);

// The loop of a modal window of our own, run until `done` is set. A quit met on the way ends it and is posted
// again, so that the main loop ends too.
void RunOwnLoop(HWND window, const bool& done);

// Puts the text on the clipboard as plain text; an empty text leaves the clipboard as it was.
void CopyToClipboard(HWND owner, const std::string& text);

// The text of a window, however long.
std::string WindowText(HWND window);

}  // namespace quade
