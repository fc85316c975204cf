/*
 * Keeps a list of paths, newest first, in step with numbered registry values and a range of menu
 * commands. The constructor reads the values once; Add and Remove change the list in memory and
 * then have Store write it all back. An index in the list stands for the value name, the command
 * id and the menu position alike, so these shift together when the list changes.
 */
#include "samples/framework/recent_files.h"

#include <algorithm>
#include <string_view>

#include "base/handle.h"
#include "samples/framework/command_ids.h"

namespace framework {
namespace {

// Value names count from 1: index 0 is "File1".
std::string ValueName(size_t index) { return "File" + std::to_string(index + 1); }

// A menu takes "&" for the mark of its access key, so one that is part of a path is written twice.
std::string MenuText(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '&') escaped += '&';
    escaped += c;
  }
  return escaped;
}

// The menu that holds a command, searched through the submenus.
HMENU MenuHolding(HMENU menu, UINT command) {
  for (int position = 0, count = GetMenuItemCount(menu); position < count; ++position) {
    if (GetMenuItemID(menu, position) == command) return menu;
    if (const HMENU sub = GetSubMenu(menu, position)) {
      if (const HMENU found = MenuHolding(sub, command)) return found;
    }
  }
  return nullptr;
}

}  // namespace

RecentFiles::RecentFiles(std::string program, size_t capacity)
    : key_("Software\\Kova\\Samples\\" + std::move(program) + "\\Recent File List"), capacity_(capacity) {
  HKEY opened;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return;
  const base::RegistryKey key(opened);
  for (size_t index = 0; index < capacity_; ++index) {
    char path[MAX_PATH];
    DWORD size = sizeof path;
    // The list ends at the first value that is absent, not a string, empty or too long for the
    // buffer.
    DWORD type;
    if (RegQueryValueExA(key.get(), ValueName(index).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(path), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ || size == 0)
      break;
    // A registry string may come without its terminator. With it, "a.txt" has size 6 and the extra
    // zero at 6 changes nothing; a full buffer of 260 bytes gets its zero at 259.
    path[std::min<DWORD>(size, sizeof path - 1)] = '\0';
    paths_.emplace_back(path);
  }
}

void RecentFiles::Add(const std::string& path) {
  if (capacity_ == 0) return;
  // Case is ignored, as in Windows file names. Adding "c" to A, B, C, D with a capacity of 4 gives
  // c, A, B, D.
  std::erase_if(paths_, [&](const std::string& known) { return lstrcmpiA(known.c_str(), path.c_str()) == 0; });
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > capacity_) paths_.resize(capacity_);
  Store();
}

std::string RecentFiles::PathOf(int command) const {
  // Command 57618 gives index 2, the third file. A command below the first wraps to a huge index,
  // so the one comparison with the size rejects both ends.
  const size_t index = command - ID_FILE_MRU_FILE1;
  return index < paths_.size() ? paths_[index] : std::string();
}

void RecentFiles::Remove(int command) {
  const size_t index = command - ID_FILE_MRU_FILE1;
  if (index >= paths_.size()) return;
  paths_.erase(paths_.begin() + index);
  Store();
}

void RecentFiles::ShowIn(HMENU menu) const {
  const HMENU file = MenuHolding(menu, ID_FILE_MRU_FILE1);
  if (!file) return;
  int first = -1;
  // Going backwards, a removal does not shift the items still to be visited, and first ends as the
  // topmost position removed, where the new items go.
  for (int position = GetMenuItemCount(file) - 1; position >= 0; --position) {
    const UINT id = GetMenuItemID(file, position);
    if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) {
      RemoveMenu(file, position, MF_BYPOSITION);
      first = position;
    }
  }
  if (paths_.empty()) {
    // The greyed item keeps the first command's id, by which MenuHolding finds this menu the next
    // time.
    InsertMenuA(file, first, MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1, "Recent File");
    return;
  }
  for (size_t index = 0; index < paths_.size(); ++index) {
    const std::string text = "&" + std::to_string(index + 1) + " " + MenuText(paths_[index]);
    InsertMenuA(file, first + static_cast<int>(index), MF_BYPOSITION | MF_STRING, ID_FILE_MRU_FILE1 + index,
                text.c_str());
  }
}

void RecentFiles::Store() const {
  HKEY created;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &created, nullptr) !=
      ERROR_SUCCESS)
    return;
  const base::RegistryKey key(created);
  for (size_t index = 0; index < capacity_; ++index) {
    const std::string name = ValueName(index);
    if (index < paths_.size()) {
      // The size of a REG_SZ value includes its terminator, hence the 1.
      RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(paths_[index].c_str()),
                     static_cast<DWORD>(paths_[index].size()) + 1);
    } else {
      // Values past the end of the list are deleted, or a removed file would come back at the next
      // start.
      RegDeleteValueA(key.get(), name.c_str());
    }
  }
}

}  // namespace framework
