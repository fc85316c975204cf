// Listing the entries that match a pattern, finding a file in a list of folders, and gathering the files of a tree.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kxl/objects.h"

namespace kxl {

// One entry of a listing: its name as the system gives it, the library's attribute word, and the system's record
// with that word in place of the system's, padded to the 320 bytes of a Kova file record.
struct ListedEntry {
  std::string name;
  uint32_t word;
  std::array<std::byte, 320> record;
};

// The entries that match a pattern that is already normalised, in the system's order, without "." and "..".
std::vector<ListedEntry> ListEntries(const std::string& normalisedPattern);

int32_t KstGetFiles(std::string_view pattern, StringArray& names);
int32_t KstGetFilesAndAttributes(std::string_view pattern, int32_t mask, StringArray& names, AnyArray& records);
int32_t KstFindFile(std::string_view file, const StringArray& dirs, String& path, int32_t& attributes);
int32_t KstFindFiles(std::string_view dir, std::string_view pattern, int32_t recurse, StringArray& names);

}  // namespace kxl
