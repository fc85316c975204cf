// The layout of the menu bar and the context menus, and what an owner-drawn item shows. The texts, icons and
// keys of the commands are the command table's, so a command reads the same wherever it appears.

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "editor/commands/command_table.h"

namespace quade {

struct Popup {
  Command id;                      // its caption is the row's label
  std::span<const Command> items;  // Command::Separator between groups; RecentFiles and TemplateCode hold submenus
};

std::span<const Popup> MenuBar();
// The label with its accelerator text after a tab, as the menus show it.
std::string MenuLabel(const CommandRow& row);
// The text of a recent-file item: its number, a blank and the path, with every "&" doubled so none is taken
// for a mnemonic.
std::string RecentMenuLabel(int n, std::string_view path);

// The tile and the icon an item shows, for the table's commands and for the dynamic ranges: recent files show
// the open folder, tools entries a tile by their extension, templates the first tile and icon.
struct MenuImages {
  int bitmap = -1, icon = -1;
};
MenuImages MenuItemImages(int id, std::string_view text);

// The tile of a tools-folder entry, by its extension.
int ToolBitmap(std::string_view fileName);

// What the icon column of an owner-drawn item shows in the chosen set.
enum class IconSource { None, Strip, IconList, Swatch };
struct MenuIcon {
  IconSource source = IconSource::None;
  int index = 0;
};
MenuIcon MenuItemIcon(MenuImages images, bool checked, bool iconSet);

// The label of an item's text (before the first tab) and its accelerator text (after it), each trimmed.
std::string_view MenuItemLabel(std::string_view text);
std::string_view MenuItemAccelerator(std::string_view text);

// The colour square of the Apply Color items, as 0x00BBGGRR.
uint32_t TabColourSwatch(int id);

// The commands of the context menus, in order.
std::span<const Command> TabMenuItems();
std::span<const Command> CopyToClipboardItems();
std::span<const Command> TabColourItems();
std::span<const Command> ConsoleMenuItems();
// The document's menu before its run-time items; the document leaves out those that its selection rules out.
std::span<const Command> DocumentMenuItems();
bool NeedsSelection(Command command);
bool NeedsNoSelection(Command command);

}  // namespace quade
