// The toolbar's sets, the status bar's parts and the tab strip's close boxes, as tables and small sums.

#include "editor/shell/core/bars.h"

#include <algorithm>
#include <charconv>

namespace quade {
namespace {

constexpr int kPrintFile = 3209, kToolbarPrint = 3215, kOpenFile = 3203;

// The buttons in order, with their tiles in the strips; a zero command is a separator. The icon sets give
// button n the image n, counting buttons only.
struct ButtonRow {
  int tile, command;
};
constexpr ButtonRow kRows[] = {
    {1, 3202},  {2, 3203},  {3, 3205}, {4, 3206},  {108, 3214}, {5, 3210},   {0, 0},
    {12, 3301}, {13, 3302}, {0, 0},    {17, 3305}, {18, 3306},  {19, 3307},  {0, 0},
    {33, 3351}, {35, 3353}, {0, 0},    {42, 3431}, {91, 3432},  {43, 3436},  {0, 0},
    {44, 3433}, {47, 3434}, {0, 0},    {9, 3215},  {87, 3531},  {109, 3557}, {0, 0},
};

struct Tooltip {
  int command;
  std::string_view text;
};
constexpr Tooltip kTooltips[] = {
    {3202, " New File "},
    {3203, " Open File "},
    {3205, " Save File "},
    {3206, " Save File As..."},
    {3214, " Refresh File "},
    {3210, " Close File "},
    {3305, " Cut "},
    {3306, " Copy "},
    {3307, " Paste "},
    {3301, " Undo "},
    {3302, " Redo "},
    {3351, " Find "},
    {3353, " Replace "},
    {3431, " Compile "},
    {3432, " Build "},
    {3436, " Execute Without Compiling "},
    {3433, " Build Debug .exe "},
    {3434, " Run Gobug Debugger "},
    {3209, " Print File "},
    {3557, " Email Us "},
    {3531, " Kova Html Help "},
};

constexpr int kDocumentButtons[] = {3205, 3206, 3214, 3301, 3302, 3305, 3306, 3307, 3351,
                                    3353, 3431, 3432, 3436, 3433, 3434, 3215, 3210};

constexpr TabColour kTabColours[] = {
    {0xE48545, 0xF3CCA7}, {0x45E485, 0xCBF3DB}, {0x4585E4, 0xCBDBF3}, {0xD045E4, 0xEECBF3}, {0x59EBF8, 0xCBF0F3}};

}  // namespace

IconSet IconSetOf(int menuIconSetting) {
  return menuIconSetting == 1 ? IconSet::SmallIcons : menuIconSetting == 2 ? IconSet::LargeIcons : IconSet::Strips;
}

std::vector<ToolbarButton> ToolbarButtons(IconSet set) {
  std::vector<ToolbarButton> buttons;
  int image = 0;
  for (const ButtonRow& row : kRows) {
    if (row.command == 0) {
      if (set != IconSet::LargeIcons) buttons.push_back({0, 0, ButtonKind::Separator});
      continue;
    }
    ButtonKind kind = row.command == kOpenFile ? ButtonKind::DropDown : ButtonKind::Button;
    if (set == IconSet::Strips) {
      buttons.push_back({row.tile, row.command, kind});
    } else {
      // The icon sets print through the menu's command, which asks for a document itself.
      buttons.push_back({image++, row.command == kToolbarPrint ? kPrintFile : row.command, kind});
    }
  }
  if (set != IconSet::LargeIcons) buttons.push_back({kFinderGap, 0, ButtonKind::Separator});
  return buttons;
}

std::string_view ToolbarTooltip(int command) {
  if (command == kToolbarPrint) command = kPrintFile;
  for (const Tooltip& tip : kTooltips)
    if (tip.command == command) return tip.text;
  return {};
}

std::span<const int> DocumentButtons() { return kDocumentButtons; }

std::vector<int> StatusBarEdges(std::string_view partList) {
  std::vector<int> widths;
  size_t start = 0;
  while (start <= partList.size()) {
    size_t comma = std::min(partList.find(',', start), partList.size());
    std::string_view item = partList.substr(start, comma - start);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    int value = 0;
    std::from_chars(item.data(), item.data() + item.size(), value);
    widths.push_back(value);
    start = comma + 1;
  }
  if (partList.empty() || widths.size() < 2) return {};
  std::vector<int> edges;
  int edge = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    edge = i == 0 ? widths[i] : edge + widths[i];
    if (widths[i] < 1) edge = -1;
    edges.push_back(edge);
  }
  return edges;
}

Rect TabCloseBox(const Rect& tab) {
  int top = tab.top + (tab.bottom - tab.top - 16) / 2;
  int left = tab.right - 19;
  return {left, top, left + 16, top + 16};
}

int CloseImage(bool selected, bool overClose, bool pressedHere, bool pressedElsewhere) {
  if (!selected) return overClose ? kCloseHot : kCloseIdle;
  if (!overClose) return kCloseSelected;
  if (pressedHere) return kClosePressed;
  return pressedElsewhere ? kCloseSelected : kCloseHot;
}

TabColour TabColours(int index) { return kTabColours[((index % 5) + 5) % 5]; }

int TabColourIndex(uint32_t data) {
  uint32_t waiting = data >> 16;
  return static_cast<int>(waiting != 0xFFFF ? waiting : data & 0xFFFF) % 5;
}

uint32_t TabDataAfterPaint(uint32_t data) {
  uint32_t waiting = data >> 16;
  return waiting != 0xFFFF ? TabData(static_cast<int>(waiting)) : data;
}

}  // namespace quade
