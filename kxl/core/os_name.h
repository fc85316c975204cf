// The name under which a version of Windows is known.

#pragma once

#include <cstdint>
#include <string_view>

namespace kxl {

enum class Platform : uint32_t { Win32s, Windows, Nt };

struct OsVersion {
  Platform platform;
  uint32_t major;
  uint32_t minor;
  bool workstation = true;
  bool homeServer = false;
  bool secondRelease = false;
  std::string_view servicePack;
};

// What follows "Windows" in the name, with its leading blank; empty for a version we do not know.
std::string_view OsNameSuffix(const OsVersion& version);

}  // namespace kxl
