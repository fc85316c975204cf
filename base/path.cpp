/*
 * Splits and joins paths purely as text, without asking the file system. FolderOf makes the cut on
 * which name, stem and extension all rest, so folder, stem and extension put together give the
 * path again.
 */
#include "base/path.h"

#include "base/ascii.h"

namespace base {
namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

bool HasDrive(std::string_view path) { return path.size() >= 2 && IsLetter(path[0]) && path[1] == ':'; }

}  // namespace

std::string_view FolderOf(std::string_view path) {
  const size_t last = path.find_last_of("\\/");
  if (last != path.npos) return path.substr(0, last + 1);
  // "c:b.k" has no separator, so its folder is "c:" and its name "b.k".
  return path.substr(0, HasDrive(path) ? 2 : 0);
}

std::string_view FileNameOf(std::string_view path) { return path.substr(FolderOf(path).size()); }

std::string_view StemOf(std::string_view path) {
  const std::string_view name = FileNameOf(path);
  // Without a dot, rfind gives npos and the whole name is the stem. "a.b.c" has the stem "a.b",
  // and ".k" an empty one.
  return name.substr(0, name.rfind('.'));
}

std::string_view ExtensionOf(std::string_view path) { return FileNameOf(path).substr(StemOf(path).size()); }

std::string WithExtension(std::string_view path, std::string_view extension) {
  return Concat(FolderOf(path), StemOf(path), extension);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty() || IsPathSeparator(folder.back())) return Concat(folder, name);
  return Concat(folder, kSeparator, name);
}

bool IsRooted(std::string_view path) { return HasDrive(path) || (!path.empty() && IsPathSeparator(path[0])); }

}  // namespace base
