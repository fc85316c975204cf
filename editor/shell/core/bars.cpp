// The toolbar's sets, the status bar's parts and the tab strip's close boxes, as tables and small sums.

#include "editor/shell/core/bars.h"

#include <algorithm>
#include <charconv>

namespace quade {
namespace {

using enum Command;
constexpr Command S = Separator;

// The buttons in order; each shows its command's tile in the strips, and the icon sets give button n the image n,
// counting buttons only.
constexpr Command kButtons[] = {NewFile,    OpenFile, SaveFile, SaveFileAs,   ReloadFile, CloseFile, S,
                                Undo,       Redo,     S,        Cut,          Copy,       Paste,     S,
                                Find,       Replace,  S,        Compile,      Build,      Execute,   S,
                                BuildDebug, RunGobug, S,        ToolbarPrint, LangHelp,   EmailUs,   S};

struct Tooltip {
  Command command;
  std::string_view text;
};
constexpr Tooltip kTooltips[] = {
    {NewFile, " New File "},
    {OpenFile, " Open File "},
    {SaveFile, " Save File "},
    {SaveFileAs, " Save File As..."},
    {ReloadFile, " Refresh File "},
    {CloseFile, " Close File "},
    {Cut, " Cut "},
    {Copy, " Copy "},
    {Paste, " Paste "},
    {Undo, " Undo "},
    {Redo, " Redo "},
    {Find, " Find "},
    {Replace, " Replace "},
    {Compile, " Compile "},
    {Build, " Build "},
    {Execute, " Execute Without Compiling "},
    {BuildDebug, " Build Debug .exe "},
    {RunGobug, " Run Gobug Debugger "},
    {PrintFile, " Print File "},
    {EmailUs, " Email Us "},
    {LangHelp, " Kova Html Help "},
};

constexpr Command kDocumentButtons[] = {SaveFile, SaveFileAs, ReloadFile, Undo,         Redo,     Cut,
                                        Copy,     Paste,      Find,       Replace,      Compile,  Build,
                                        Execute,  BuildDebug, RunGobug,   ToolbarPrint, CloseFile};

constexpr TabColour kTabColours[] = {
    {0xE48545, 0xF3CCA7}, {0x45E485, 0xCBF3DB}, {0x4585E4, 0xCBDBF3}, {0xD045E4, 0xEECBF3}, {0x59EBF8, 0xCBF0F3}};

}  // namespace

IconSet IconSetOf(int menuIconSetting) {
  return menuIconSetting == 1 ? IconSet::SmallIcons : menuIconSetting == 2 ? IconSet::LargeIcons : IconSet::Strips;
}

std::vector<ToolbarButton> ToolbarButtons(IconSet set) {
  std::vector<ToolbarButton> buttons;
  int image = 0;
  for (Command command : kButtons) {
    if (command == Separator) {
      if (set != IconSet::LargeIcons) buttons.push_back({0, Separator, ButtonKind::Separator});
      continue;
    }
    ButtonKind kind = command == OpenFile ? ButtonKind::DropDown : ButtonKind::Button;
    if (set == IconSet::Strips) {
      buttons.push_back({RowOf(command).tile, command, kind});
    } else {
      // The icon sets print through the menu's command, which asks for a document itself.
      buttons.push_back({image++, command == ToolbarPrint ? PrintFile : command, kind});
    }
  }
  if (set != IconSet::LargeIcons) buttons.push_back({kFinderGap, Separator, ButtonKind::Separator});
  return buttons;
}

std::string_view ToolbarTooltip(int id) {
  if (id == Id(ToolbarPrint)) id = Id(PrintFile);
  for (const Tooltip& tip : kTooltips)
    if (Id(tip.command) == id) return tip.text;
  return {};
}

std::span<const Command> DocumentButtons() { return kDocumentButtons; }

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
