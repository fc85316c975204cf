// Whole files as bytes. Names are taken as they stand: the ANSI code page on Windows, no expansion.

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

// Nothing when the file cannot be read to its end.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes under another name and then renames, so that a failure leaves the old file, or none, but never half a one.
[[nodiscard]] bool WriteWholeFile(const std::string& path, std::string_view bytes);

bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);

}  // namespace base
