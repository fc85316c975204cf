// Unlike base/path.h, these give a drive no special place: "C:x" is all file name.

#include "kxl/core/pathname.h"

#include "base/ascii.h"
#include "base/path.h"

namespace kxl {
namespace {

// Cuts path names and search paths into views of the caller's text, finding the file name first
// and deriving the other parts from the lengths already known.
std::string_view LastComponent(std::string_view path) {
  const size_t separator = path.find_last_of("\\/");
  return separator == path.npos ? path : path.substr(separator + 1);
}

}  // namespace

Pathname DecomposePathname(std::string_view path) {
  path = base::Trim(path);
  Pathname parts;
  parts.file = LastComponent(path);
  // Without a dot, `npos` makes the whole name the base and leaves the extension empty; "a.tar.gz"
  // gives "a.tar" and ".gz".
  parts.base = parts.file.substr(0, parts.file.rfind('.'));
  parts.extension = parts.file.substr(parts.base.size());
  // Equal sizes mean there is no separator to drop, and the length would wrap.
  if (parts.file.size() < path.size()) parts.directory = path.substr(0, path.size() - parts.file.size() - 1);
  parts.parent = LastComponent(parts.directory);
  return parts;
}

bool IsAbsolutePath(std::string_view path) {
  if (!path.empty() && base::IsPathSeparator(path[0])) return true;
  return path.size() >= 3 && path[1] == ':' && base::IsPathSeparator(path[2]);
}

std::vector<std::string_view> SplitSearchPath(std::string_view searchPath) {
  std::vector<std::string_view> folders = base::Split(searchPath, ';');
  if (folders.back().empty()) folders.pop_back();
  return folders;
}

}  // namespace kxl
