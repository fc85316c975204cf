// Compiling a resource script into the resources that a .res file holds.
//
// The script may hold, besides comments and numeric #define lines:
//
//   LANGUAGE primary, sub                                   the language of the resources that follow
//   name ICON [options] "file.ico"                           one icon resource per image, and their group
//   name BITMAP [options] "file.bmp"
//   name RCDATA [options] "file" | BEGIN data... END         numbers are words, with L double words; strings bytes
//   name RT_MANIFEST|24 [options] "file.manifest"           also any other type number, with a file or data
//   name VERSIONINFO fixed-info... BEGIN block... END
//   STRINGTABLE [options] BEGIN number[,] "text" ... END
//
// A name is a number, a defined name, or else a word that names the resource in capitals. BEGIN and END may be
// written { and }. Files are looked for beside the script.

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace resources {

// A resource's type or name: a number, or a text when `text` is not empty.
struct ResourceId {
  uint16_t number = 0;
  std::string text;

  bool operator==(const ResourceId&) const = default;
};

namespace type {
constexpr uint16_t kIcon = 3, kBitmap = 2, kString = 6, kRcData = 10, kGroupIcon = 14, kVersion = 16, kManifest = 24;
}

namespace flags {
constexpr uint16_t kMoveable = 0x10, kPure = 0x20, kPreload = 0x40, kDiscardable = 0x1000;
}

struct Resource {
  ResourceId type;
  ResourceId name;
  uint16_t memoryFlags;
  uint16_t language;
  std::string data;
};

struct CompileFault {
  int line;
  int column;
  std::string text;  // holds no ":"
};

struct Compiled {
  std::vector<Resource> resources;
  std::optional<CompileFault> fault;
};

// Gives the bytes of a file that the script names, as the script wrote the name, or nothing.
using FileReader = std::function<std::optional<std::string>(const std::string& name)>;

Compiled CompileScript(std::string_view text, const FileReader& readFile);

}  // namespace resources
