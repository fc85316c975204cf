// The files opened last, kept in the user's part of the registry and shown in the File menu.

#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace framework {

class RecentFiles {
 public:
  RecentFiles() = default;
  // Reads the list kept for the program; `capacity` files at the most.
  RecentFiles(std::string program, size_t capacity);

  // Puts the file first, and keeps the list.
  void Add(const std::string& path);
  // The file of a menu command from ID_FILE_MRU_FILE1 on, or an empty text.
  std::string PathOf(int command) const;
  void Remove(int command);
  // Replaces the menu's recent-file items with the list, or with one greyed "Recent File" when it is empty.
  void ShowIn(HMENU menu) const;

 private:
  void Store() const;

  std::string key_;
  size_t capacity_ = 0;
  std::vector<std::string> paths_;
};

}  // namespace framework
