// Taking paths apart and putting them together, as text. Both "\" and "/" separate, on every system.

#pragma once

#include <string>
#include <string_view>

namespace base {

constexpr bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

// For "c:\a\b.k": the folder "c:\a\", the name "b.k", the stem "b" and the extension ".k". Any may be empty.
std::string_view FolderOf(std::string_view path);
std::string_view FileNameOf(std::string_view path);
std::string_view StemOf(std::string_view path);
std::string_view ExtensionOf(std::string_view path);

// `extension` includes its dot; an empty one removes the path's own.
std::string WithExtension(std::string_view path, std::string_view extension);

// Puts this system's separator between the two, unless the folder is empty or ends in one.
std::string JoinPath(std::string_view folder, std::string_view name);

// Whether the path begins with a separator or a drive.
bool IsRooted(std::string_view path);

}  // namespace base
