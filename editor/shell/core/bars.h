// The arithmetic and the tables of the frame's bars, apart from their windows: the toolbar's buttons in each
// icon set, the status bar's parts, and the tab strip's close boxes and colours.

#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "editor/commands/command_table.h"
#include "editor/options/settings.h"

namespace quade {

// Toolbar.

enum class ButtonKind { Button, DropDown, Separator };

struct ToolbarButton {
  int image;        // a tile of the strips or an entry of an icon list; for a separator its width, 0 for the default
  Command command;  // Command::Separator for a separator
  ButtonKind kind;
};

// The MenuIconSetting choices: the bitmap strips, the 16-pixel icons, the 32-pixel icons.
enum class IconSet { Strips = 0, SmallIcons = 1, LargeIcons = 2 };

// The stored setting as a set; a value outside the three choices means the strips.
IconSet IconSetOf(int menuIconSetting);

// The buttons of a set, in order. The icon sets number their images by button; the large set has no
// separators and leaves no room for the function finder, which is hidden with it.
std::vector<ToolbarButton> ToolbarButtons(IconSet set);

// The width of the gap at the end of the toolbar where the function finder sits.
constexpr int kFinderGap = 231;

// The tooltip of a toolbar button by its command's ID, blanks included; empty for a command without one.
std::string_view ToolbarTooltip(int id);

// The buttons that only work on an open document.
std::span<const Command> DocumentButtons();

// Status bar.

// The right edges of the parts from a list of widths such as "90, 80, 200, 60, -1": each width is added to the
// edge before it, and a width below 1 reaches the bar's right end (-1). Empty when the list holds fewer than two
// numbers, which puts the bar in simple mode.
std::vector<int> StatusBarEdges(std::string_view partList);

// Tab strip.

// The close box of a tab: a 16-pixel square 3 pixels inside the tab's right edge, centred; painted and
// hit-tested alike.
Rect TabCloseBox(const Rect& tab);

// Images of the strip's image list.
enum TabImage {
  kPageImage = 0,
  kCloseSelected = 1,
  kCloseHot = 2,
  kCloseIdle = 3,
  kClosePressed = 4,
  kSaved = 5,
  kModified = 6
};

// Which close image a tab shows. `overClose` is true when the cursor is in this tab's close box; `pressedHere`
// when the press began in it; `pressedElsewhere` when a press began in another tab's box.
int CloseImage(bool selected, bool overClose, bool pressedHere, bool pressedElsewhere);

struct TabColour {
  uint32_t accent, fill;  // 0x00BBGGRR, as the system keeps colours
};
// The accent over the selected tab and the fill of the others, for colour index 0 to 4 (wrapped).
TabColour TabColours(int index);

// The item data of a tab holds its colour in the low half and a colour waiting to be shown in the high half
// (0xFFFF for none). Painting moves the waiting colour down.
constexpr uint32_t TabData(int colour, int waiting = 0xFFFF) {
  return (static_cast<uint32_t>(waiting) << 16) | (static_cast<uint32_t>(colour) & 0xFFFF);
}
// The colour a tab shows, and the item data to store back when a waiting colour was taken.
int TabColourIndex(uint32_t data);
uint32_t TabDataAfterPaint(uint32_t data);

}  // namespace quade
