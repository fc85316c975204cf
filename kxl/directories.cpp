#include "kxl/directories.h"

#include <windows.h>

#include <string>

#include "base/ascii.h"
#include "kxl/file_search.h"
#include "kxl/paths.h"
#include "kxl/unwind_guard.h"
#include "kxl/whole_files.h"
#include "runtime/imports.h"

namespace kxl {
namespace {

std::string Normalised(std::string_view path) { return std::string(kvr::dll::KstPathString(path).view()); }

std::string WithoutFinalSeparator(std::string name) {
  if (name.ends_with('\\')) name.pop_back();
  return name;
}

// What a copy of a tree met on its way. It goes on after a failure and copies what it can.
struct TreeCopy {
  bool conflict = false;
  bool failed = false;
  int32_t firstError = 0;

  void Failed() {
    if (!failed) firstError = kvr::CurrentError();
    failed = true;
  }
};

// Both names are normalised already; the names of the listing go to the system as they stand.
void CopyTree(const std::string& source, const std::string& dest, TreeCopy& copy) {
  const std::vector<ListedEntry> entries = ListEntries(source + "\\*");
  for (const ListedEntry& entry : entries) {
    if (entry.name.empty() || !(entry.word & kDirectoryBit)) continue;
    const std::string target = dest + "\\" + entry.name;
    const uint32_t word = AttributeWord(target);
    if (word == 0) {
      if (!CreateDirectoryA(target.c_str(), nullptr)) FailFromSystem(), copy.Failed();
    } else if (!(word & kDirectoryBit)) {
      copy.conflict = true;
    }
  }
  for (const ListedEntry& entry : entries) {
    if (entry.name.empty() || entry.word == 0 || (entry.word & kDirectoryBit)) continue;
    const std::string target = dest + "\\" + entry.name;
    if (AttributeWord(target) & kDirectoryBit) {
      copy.conflict = true;
    } else if (!CopyFileA((source + "\\" + entry.name).c_str(), target.c_str(), FALSE)) {
      FailFromSystem();
      copy.Failed();
    }
  }
  for (const ListedEntry& entry : entries) {
    if (entry.name.empty() || !(entry.word & kDirectoryBit)) continue;
    const std::string target = dest + "\\" + entry.name;
    if (AttributeWord(target) & kDirectoryBit) CopyTree(source + "\\" + entry.name, target, copy);
  }
}

// The full name in one case, by which two names of one file compare equal; empty when the system refuses it.
std::string FoldedFullName(const std::string& name) { return base::ToLower(WithoutFinalSeparator(FullPathName(name))); }

// Whether `inner` is `outer` or lies below it.
bool IsSameOrBelow(const std::string& inner, const std::string& outer) {
  const std::string a = FoldedFullName(inner);
  const std::string b = FoldedFullName(outer);
  return !a.empty() && !b.empty() && (a == b || a.starts_with(b + "\\"));
}

bool IsSameFile(const std::string& a, const std::string& b) {
  const std::string folded = FoldedFullName(a);
  return !folded.empty() && folded == FoldedFullName(b);
}

}  // namespace

int32_t KstMakeDirectory(std::string_view dir) {
  if (dir.empty()) return Fail(Error::DirectoryInvalidName);
  return CreateDirectoryA(Normalised(dir).c_str(), nullptr) ? 0 : FailFromSystem();
}

int32_t KstCopyFile(std::string_view source, std::string_view dest) {
  if (source == dest || source.empty() || dest.empty()) return Fail(Error::FileInvalidArgument);
  std::string from, to;
  const DestroyedOnUnwind guard(from, to);
  from = Normalised(source);
  to = Normalised(dest);
  return CopyFileA(from.c_str(), to.c_str(), FALSE) ? 0 : FailFromSystem();
}

int32_t KstCopyDirectory(std::string_view source, std::string_view dest) {
  if (dest.empty() || source.empty() || source == dest) return Fail(Error::FileInvalidArgument);
  std::string from, to;
  const DestroyedOnUnwind guard(from, to);
  from = WithoutFinalSeparator(Normalised(source));
  to = WithoutFinalSeparator(Normalised(dest));
  if (!(AttributeWord(from) & kDirectoryBit) || !(AttributeWord(to) & kDirectoryBit)) {
    return Fail(Error::DirectoryInvalidArgument);
  }
  // A destination inside the source would receive its own copy again at every level.
  if (IsSameOrBelow(to, from)) return Fail(Error::FileInvalidArgument);
  TreeCopy copy;
  CopyTree(from, to, copy);
  if (copy.conflict) {
    kvr::ExchangeError(static_cast<int32_t>(Error::DirectoryContention));
    return static_cast<int32_t>(Error::DirectoryContention);
  }
  if (copy.failed) return kvr::Fail(copy.firstError);
  return 0;
}

int32_t KstDeleteFile(std::string_view name) {
  if (name.empty()) return Fail(Error::FileInvalidArgument);
  const std::string normal = Normalised(name);
  const uint32_t word = AttributeWord(normal);
  if (word == 0) return Fail(Error::FileNonexistent);
  const bool removed = (word & kDirectoryBit) ? RemoveDirectoryA(normal.c_str()) : DeleteFileA(normal.c_str());
  return removed ? 0 : FailFromSystem();
}

int32_t KstRenameFile(std::string_view oldName, std::string_view newName) {
  oldName = TrimName(oldName);
  newName = TrimName(newName);
  if (oldName.empty() || newName.empty()) return Fail(Error::FileInvalidName);
  if (oldName == newName) return 0;
  std::string from, to;
  const DestroyedOnUnwind guard(from, to);
  from = Normalised(oldName);
  to = Normalised(newName);
  if (AttributeWord(from) == 0) return Fail(Error::FileNonexistent);
  // A new name that differs only in case names the old file itself, whose name the move then changes.
  if (AttributeWord(to) != 0 && !IsSameFile(from, to)) return Fail(Error::FileExists);
  return MoveFileA(from.c_str(), to.c_str()) ? 0 : FailFromSystem();
}

int32_t KstGetDrives(int32_t& count, StringArray& drives, Array<int32_t>& types, StringArray& typeNames) {
  constexpr std::string_view kTypeNames[] = {"Unknown", "Rootless", "RemovableMedia", "FixedMedia",
                                             "Remote",  "CDROM",    "RamDisk"};
  constexpr size_t kMostDrives = 63;
  std::vector<std::string> names;
  std::vector<int32_t> kinds;
  std::vector<std::string_view> kindNames;
  StringArray madeDrives, madeNames;
  Array<int32_t> madeTypes;
  const DestroyedOnUnwind guard(names, kinds, kindNames, madeDrives, madeNames, madeTypes);
  char buffer[256] = {};
  const DWORD length = GetLogicalDriveStringsA(sizeof buffer - 1, buffer);
  if (length < 1) {
    const DWORD mask = GetLogicalDrives();
    for (int bit = 0; bit < 32; ++bit) {
      if (mask & 1u << bit) names.push_back(std::string(1, static_cast<char>('A' + bit)) + ":"), kinds.push_back(0);
    }
  } else {
    for (const char* root = buffer; *root && names.size() < kMostDrives && root < buffer + sizeof buffer;
         root += names.back().size() + 1) {
      names.emplace_back(root, strnlen(root, buffer + sizeof buffer - root));
      kinds.push_back(static_cast<int32_t>(GetDriveTypeA(names.back().c_str())));
    }
  }
  kindNames.reserve(kinds.size());
  for (const int32_t kind : kinds) kindNames.push_back(kind >= 0 && kind < 7 ? kTypeNames[kind] : "");
  madeDrives = MakeStringArray(names);
  madeNames = MakeStringArray(kindNames);
  madeTypes = Array<int32_t>::From(kinds);
  drives = std::move(madeDrives);
  types = std::move(madeTypes);
  typeNames = std::move(madeNames);
  count = static_cast<int32_t>(names.size());
  return 0;
}

}  // namespace kxl
