// Path names: the current directory, taking names apart, making them absolute, and the folders of the search path.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kxl/objects.h"

namespace kxl {

// The current directory as the system gives it, cut at its zero byte; empty when the system refuses.
std::string CurrentDirectory();

// The full name of a normalised name, also where it is longer than the system's usual limit; empty when refused.
std::string FullPathName(const std::string& name);

// A caller's name loses only blanks and control bytes at its ends: an accented letter there is part of the name.
std::string_view TrimName(std::string_view name);

int32_t KstChangeDirectory(std::string_view dir);
int32_t KstSetCurrentDirectory(std::string_view dir);
int32_t KstGetCurrentDirectory(String& dir);
int32_t KstDecomposePathname(std::string_view path, String& dir, String& parent, String& file, String& base,
                             String& extension);
int32_t KstGetPathComponents(std::string_view path, String& dirPath, String& drive, String& dirPart, String& file,
                             int32_t& attributes);
int32_t KstIsAbsolutePath(std::string_view path);
int32_t KstPathToAbsolutePath(std::string_view path, String& absolute);
int32_t KstGuessFilename(std::string_view base, std::string_view name, String& guess, int32_t& attributes);
int32_t KstGetExecutionPathArray(StringArray& dirs);

}  // namespace kxl
