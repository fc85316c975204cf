#include "kxl/file_search.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "base/ascii.h"
#include "kxl/core/compare.h"
#include "kxl/core/pathname.h"
#include "kxl/paths.h"
#include "kxl/unwind_guard.h"
#include "kxl/whole_files.h"
#include "runtime/imports.h"

namespace kxl {
namespace {

constexpr kvr::InfoWord kRecordInfo{0xC0220140};

std::string Normalised(std::string_view path) { return std::string(kvr::dll::KstPathString(path).view()); }

class FindHandle {
 public:
  FindHandle(const std::string& pattern, WIN32_FIND_DATAA& data) : handle_(FindFirstFileA(pattern.c_str(), &data)) {}
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  ~FindHandle() {
    if (valid()) FindClose(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Next(WIN32_FIND_DATAA& data) const { return FindNextFileA(handle_, &data); }

 private:
  HANDLE handle_;
};

uint32_t ListedWord(const WIN32_FIND_DATAA& data, std::string_view name) {
  uint32_t word = data.dwFileAttributes & kAttributeMask;
  if (word == 0) word = kNormalBit;
  const std::string upper = base::ToUpper(name.substr(name.size() >= 4 ? name.size() - 4 : 0));
  if (upper == ".EXE" || upper == ".COM") word |= kExecutableMark;
  return word;
}

bool IsDirectory(const std::string& name) { return AttributeWord(name) & kDirectoryBit; }

std::string WithSeparator(std::string folder) {
  if (!folder.ends_with('\\') && !folder.ends_with('/')) folder += '\\';
  return folder;
}

// The names of the entries that pass the mask, and are folders or not as asked, in ascending byte order.
std::vector<std::string> SortedNames(const std::string& pattern, uint32_t mask, bool folders) {
  std::vector<std::string> names;
  for (ListedEntry& entry : ListEntries(pattern)) {
    const bool isFolder = (entry.word & kDirectoryBit) != 0;
    if ((entry.word & mask) != 0 && isFolder == folders && !entry.name.empty()) names.push_back(std::move(entry.name));
  }
  std::ranges::stable_sort(names,
                           [](const std::string& a, const std::string& b) { return std::is_lt(CompareStrings(a, b)); });
  return names;
}

// Names from a listing are joined to a folder that is normalised already, and go on as they are: a name that looks
// like a variable must not be expanded.
void FindFilesBelow(const std::string& folder, std::string_view pattern, bool recurse,
                    std::vector<std::string>& found) {
  for (const std::string& name : SortedNames(base::Concat(folder, pattern), ~kDirectoryBit, false)) {
    found.push_back(folder + name);
  }
  if (!recurse) return;
  for (const std::string& name : SortedNames(folder + "*", kDirectoryBit, true)) {
    FindFilesBelow(folder + name + "\\", pattern, recurse, found);
  }
}

// Joins a folder and a relative name with exactly one separator between them.
std::string Joined(std::string_view folder, std::string_view name) {
  const bool folderEnds = folder.ends_with('\\') || folder.ends_with(':');
  const bool nameBegins = name.starts_with('\\');
  if (folderEnds && nameBegins) return base::Concat(folder, name.substr(1));
  if (folderEnds || nameBegins) return base::Concat(folder, name);
  return base::Concat(folder, "\\", name);
}

}  // namespace

std::vector<ListedEntry> ListEntries(const std::string& normalisedPattern) {
  std::vector<ListedEntry> entries;
  WIN32_FIND_DATAA data;
  const FindHandle search(normalisedPattern, data);
  for (bool more = search.valid(); more; more = search.Next(data)) {
    // A name from the system is whole up to its zero byte, accented letters at its ends included.
    std::string name(data.cFileName, strnlen(data.cFileName, sizeof data.cFileName));
    if (name == "." || name == "..") continue;
    ListedEntry entry{std::move(name), 0, {}};
    entry.word = ListedWord(data, entry.name);
    data.dwFileAttributes = entry.word;
    std::memcpy(entry.record.data(), &data, sizeof data);
    entries.push_back(std::move(entry));
  }
  return entries;
}

namespace {

// The names that KstGetFiles hands out, and its result.
int32_t ListFiles(const std::string& normal, std::vector<std::string>& found) {
  const uint32_t word = AttributeWord(normal);
  if (word != 0 && !(word & kDirectoryBit)) {
    found.push_back(normal);
    return static_cast<int32_t>(normal.size());
  }
  if (word == 0) {
    const size_t separator = normal.rfind('\\');
    if (separator != std::string::npos) {
      // "\*" has nothing before its separator: that is the root.
      const std::string folder = separator == 0 ? "\\" : normal.substr(0, separator);
      const uint32_t folderWord = AttributeWord(folder);
      if (folderWord == 0) return -1;
      if (!(folderWord & kDirectoryBit)) return 0;
    }
  }
  size_t longest = 0;
  for (ListedEntry& entry : ListEntries(normal)) {
    if (entry.word & kDirectoryBit) entry.name += '\\';
    longest = std::max(longest, entry.name.size());
    found.push_back(std::move(entry.name));
  }
  return static_cast<int32_t>(longest);
}

}  // namespace

// The caller's array is replaced only once the new one is whole, so that an exception leaves it as it was.
int32_t KstGetFiles(std::string_view pattern, StringArray& names) {
  std::string normal;
  std::vector<std::string> found;
  StringArray made;
  const DestroyedOnUnwind guard(normal, found, made);
  normal = Normalised(pattern);
  const int32_t result = ListFiles(normal, found);
  made = MakeStringArray(found);
  names = std::move(made);
  return result;
}

int32_t KstGetFilesAndAttributes(std::string_view pattern, int32_t mask, StringArray& names, AnyArray& records) {
  if (pattern.empty()) {
    names = StringArray();
    records = AnyArray();
    return -1;
  }
  std::vector<ListedEntry> kept;
  StringArray madeNames;
  AnyArray madeRecords;
  const DestroyedOnUnwind guard(kept, madeNames, madeRecords);
  for (ListedEntry& entry : ListEntries(Normalised(pattern))) {
    if (entry.word & static_cast<uint32_t>(mask)) kept.push_back(std::move(entry));
  }
  const kvr::InfoWord info = records.info().elementSize() == kRecordInfo.elementSize() ? records.info() : kRecordInfo;
  madeNames = StringArray(kept.size());
  madeRecords = AnyArray(kept.size(), info.ForCopy());
  size_t longest = 0;
  for (size_t i = 0; i < kept.size(); ++i) {
    madeNames[i] = std::string_view(kept[i].name);
    std::memcpy(madeRecords.bytes().data() + i * kept[i].record.size(), kept[i].record.data(), kept[i].record.size());
    longest = std::max(longest, kept[i].name.size());
  }
  names = std::move(madeNames);
  records = std::move(madeRecords);
  return static_cast<int32_t>(longest);
}

int32_t KstFindFile(std::string_view file, const StringArray& dirs, String& path, int32_t& attributes) {
  const auto filter = static_cast<uint32_t>(attributes);
  kvr::ExchangeError(0);
  if (file.empty() || dirs.empty()) {
    attributes = 0;
    path = String();
    return -1;
  }
  // The caller's string is replaced only once the new one is made, so that an exception leaves it as it was.
  std::string name, folder, foundPath;
  String absolute, made;
  const DestroyedOnUnwind guard(name, folder, foundPath, absolute, made);
  uint32_t foundWord = 0;
  if (IsAbsolutePath(file)) {
    foundPath = Normalised(file);
    foundWord = AttributeWord(foundPath);
    if (!MatchFileAttributes(foundWord, filter)) foundPath.clear();
  } else {
    // Normalised behind a separator, so that it cannot take a drive or the current folder's place.
    name = Normalised(base::Concat("\\", file)).substr(1);
    for (const String& dir : dirs) {
      folder = dir.empty() ? std::string() : Normalised(dir.view());
      if (folder.empty()) folder = CurrentDirectory();
      std::string joined = Joined(folder, name);
      const uint32_t word = AttributeWord(joined);
      if (word != 0 && MatchFileAttributes(word, filter)) {
        foundPath = std::move(joined);
        foundWord = word;
        break;
      }
    }
    kvr::ExchangeError(0);
    if (!foundPath.empty() && !foundPath.starts_with('\\')) {
      if (KstPathToAbsolutePath(foundPath, absolute) == 0) foundPath = absolute.view();
    }
  }
  made = std::string_view(foundPath);
  path = std::move(made);
  attributes = static_cast<int32_t>(foundWord);
  return 0;
}

int32_t KstFindFiles(std::string_view dir, std::string_view pattern, int32_t recurse, StringArray& names) {
  std::string folder;
  std::vector<std::string> found;
  StringArray made;
  const DestroyedOnUnwind guard(folder, found, made);
  folder = Normalised(dir);
  if (folder.empty()) folder = CurrentDirectory();
  if (!IsDirectory(folder)) return -1;
  found.assign(names.begin(), names.end());
  FindFilesBelow(WithSeparator(folder), pattern, recurse != 0, found);
  made = MakeStringArray(found);
  names = std::move(made);
  return 0;
}

}  // namespace kxl
