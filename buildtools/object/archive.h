// Archives of objects ("!<arch>"), with the symbol index that lets a linker find a member without reading them all.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace object {

struct ArchiveMember {
  std::string name;   // without the "/" that ends a short name
  size_t offset = 0;  // of its bytes within the archive
  size_t size = 0;
};

struct Archive {
  std::string bytes;  // the whole file; members are views into it
  std::vector<ArchiveMember> members;
  // Each public symbol with the member that defines it, in the order of the archive's index.
  std::vector<std::pair<std::string, size_t>> index;

  std::string_view Data(const ArchiveMember& member) const {
    return std::string_view(bytes).substr(member.offset, member.size);
  }
};

struct ArchiveResult {
  std::optional<Archive> archive;
  std::string error;
};

bool LooksLikeArchive(std::string_view bytes);

// Takes the archive's bytes. Without an index, one is made from the members' own symbol tables.
ArchiveResult ReadArchive(std::string bytes);

struct NewMember {
  std::string name;
  std::string bytes;  // a COFF object or a short import
};

// The public symbols that a member offers: the defined externals of an object, or the two names of an import.
std::vector<std::string> PublicSymbols(std::string_view bytes);

// Writes an archive with an index and a table of long names. Dates, owners and modes are fixed, so that the same
// members always give the same bytes.
std::string WriteArchive(const std::vector<NewMember>& members);

}  // namespace object
