// Module-definition files: which names a DLL exports, and for an import library which DLL it describes.
//
// Three forms arrive: "VERSION  text", "EXPORTS" and one name a line; "LIBRARY N" with "name @n" and
// "name = dll.func @n" lines; and "/EXPORT name" lines. One reader takes all three.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linker {

struct DefinedExport {
  std::string name;
  std::string internal;  // the symbol or "dll.func" after "=", if any
  std::optional<uint16_t> ordinal;
  bool noName = false;
  bool data = false;
};

struct ModuleDefinition {
  std::string library;  // empty when there is no LIBRARY line
  std::vector<DefinedExport> exports;
};

struct ModuleDefinitionResult {
  ModuleDefinition definition;
  std::string error;  // "line 4: ..." when a line cannot be read
};

ModuleDefinitionResult ReadModuleDefinition(std::string_view text);

// A Kova name ending in a type suffix, spelled as the assembly spells it: "n@@" becomes "n%UBYTE".
std::string CanonicalSuffixName(std::string_view name);

}  // namespace linker
