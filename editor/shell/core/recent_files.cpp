#include "editor/shell/core/recent_files.h"

#include <cctype>

namespace quade {

bool SamePath(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

void RecentFiles::Reload() {
  paths_.clear();
  keys_.clear();
  for (int n = 1; n <= kRecentCount; ++n) {
    std::string path = ParseFileSetLine(store_.Read(kRecentSection, Key(n))).path;
    if (path.empty()) continue;
    paths_.push_back(path);
    keys_.push_back(n);
  }
}

int RecentFiles::Find(std::string_view path) const {
  for (size_t i = 0; i < paths_.size(); ++i)
    if (SamePath(paths_[i], path)) return static_cast<int>(i);
  return -1;
}

FileSetLine RecentFiles::Entry(int n) const {
  // The menu numbers the entries without the gaps a hand-edited file may have, so entry n is read from the key
  // it came from.
  if (n < 1 || n > static_cast<int>(keys_.size())) return {};
  return ParseFileSetLine(store_.Read(kRecentSection, Key(keys_[n - 1])));
}

void RecentFiles::Add(std::string_view path) {
  if (path.empty() || IsUntitledPath(path)) return;
  int k = Find(path);
  if (k == 0) return;
  // Rewrite the section from the list so that a gap left by hand in the file cannot hide an entry.
  std::vector<std::string> values;
  for (int n = 1; n <= kRecentCount; ++n) {
    std::string value = store_.Read(kRecentSection, Key(n));
    if (!ParseFileSetLine(value).path.empty()) values.push_back(value);
  }
  std::string carried(path);
  if (k > 0) {
    carried = values[k];
    values.erase(values.begin() + k);
  }
  values.insert(values.begin(), carried);
  values.resize(kRecentCount);
  for (int n = 1; n <= kRecentCount; ++n) WriteSetting(store_, kRecentSection, Key(n), values[n - 1]);
  Reload();
}

void RecentFiles::Update(const FileSetLine& place) {
  if (place.path.empty() || IsUntitledPath(place.path)) return;
  int k = Find(place.path);
  if (k < 0) return;
  WriteSetting(store_, kRecentSection, Key(keys_[k]), FormatFileSetLine({paths_[k], place.caret, place.bookmarks}));
}

void RecentFiles::Remove(std::string_view path) {
  int k = Find(path);
  if (k >= 0) {
    for (int n = keys_[k]; n < kRecentCount; ++n)
      WriteSetting(store_, kRecentSection, Key(n), store_.Read(kRecentSection, Key(n + 1)));
    WriteSetting(store_, kRecentSection, Key(kRecentCount), "");
  }
  Reload();
}

}  // namespace quade
