// Making and copying directories, copying, deleting and renaming files, and listing the drives.

#pragma once

#include <cstdint>
#include <string_view>

#include "kxl/objects.h"

namespace kxl {

int32_t KstMakeDirectory(std::string_view dir);
int32_t KstCopyFile(std::string_view source, std::string_view dest);
int32_t KstCopyDirectory(std::string_view source, std::string_view dest);
int32_t KstDeleteFile(std::string_view name);
int32_t KstRenameFile(std::string_view oldName, std::string_view newName);
int32_t KstGetDrives(int32_t& count, StringArray& drives, Array<int32_t>& types, StringArray& typeNames);

}  // namespace kxl
