// The last 20 files opened, most recent first, kept in "Reopen files" as keys "File 1" to "File 20". Each value
// is a bare path or a file-set line with the caret and bookmarks the document had when it closed.

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/options/settings.h"
#include "editor/shell/core/documents.h"

namespace quade {

constexpr int kRecentCount = 20;

class RecentFiles {
 public:
  explicit RecentFiles(SettingsStore& store) : store_(store) { Reload(); }

  // Rebuilds the list from the store, closing any gaps.
  void Reload();
  // Moves or puts the path at the top, carrying its stored caret data along. Untitled paths are left out.
  void Add(std::string_view path);
  // Stores the place of a closing document in its entry; nothing for a path not in the list.
  void Update(const FileSetLine& place);
  void Remove(std::string_view path);
  // The stored place of the nth entry of Paths() (1 to 20), or an empty path.
  FileSetLine Entry(int n) const;
  const std::vector<std::string>& Paths() const { return paths_; }

 private:
  int Find(std::string_view path) const;
  std::string Key(int n) const { return "File " + std::to_string(n); }

  SettingsStore& store_;
  std::vector<std::string> paths_;
  std::vector<int> keys_;  // the key number of each entry, since a hand-edited file may have gaps
};

// Paths compare as the file system compares them, without regard to case.
bool SamePath(std::string_view a, std::string_view b);

}  // namespace quade
