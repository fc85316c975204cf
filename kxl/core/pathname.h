// Path names as text. Both "\" and "/" separate, and nothing here looks at the disk.

#pragma once

#include <string_view>
#include <vector>

namespace kxl {

// For "C:\a\b.txt": "C:\a", "a", "b.txt", "b" and ".txt".
struct Pathname {
  std::string_view directory;
  std::string_view parent;
  std::string_view file;
  std::string_view base;
  std::string_view extension;
};

// Blanks and control bytes around the path are dropped.
Pathname DecomposePathname(std::string_view path);

// Whether the path begins with a separator, or with a drive and a separator.
bool IsAbsolutePath(std::string_view path);

// The folders of a search path. They are not trimmed, and a final ";" begins no further one.
std::vector<std::string_view> SplitSearchPath(std::string_view searchPath);

}  // namespace kxl
