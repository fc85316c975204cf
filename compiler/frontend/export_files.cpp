#include "compiler/frontend/export_files.h"

#include <algorithm>

#include "compiler/frontend/report.h"

namespace kova {
namespace {

std::string DeclarationFile(const Exports& exports) {
  std::string text;
  for (const std::string& line : exports.declarations) Append(text, line, '\n');
  return text;
}

std::string DefinitionFile(const Exports& exports, bool goLink) {
  std::vector<std::string> names;
  for (const std::string& name : exports.names) {
    // The start entry ends in the program's name, where no character is a type suffix.
    names.push_back(name.starts_with('%') ? name : CanonicalSuffixName(name));
  }
  std::ranges::sort(names);

  std::string text;
  if (goLink) {
    for (const std::string& name : names) Append(text, text.empty() ? "" : "\n", "/EXPORT ", name);
  } else {
    Append(text, "VERSION  ", exports.version.empty() ? "0.0000" : exports.version, "\nEXPORTS\n");
    for (const std::string& name : names) Append(text, name, '\n');
  }
  return text;
}

}  // namespace

void WriteExportFiles(Unit& unit, const Exports& exports) {
  const std::string base = unit.srcBase.empty() ? "NoName" : unit.srcBase;
  if (unit.options.library && !exports.declarations.empty()) {
    WriteProduct(unit, base + ".dec", DeclarationFile(exports));
  }
  if (!exports.names.empty()) WriteProduct(unit, base + ".def", DefinitionFile(exports, unit.options.goLink));
}

}  // namespace kova
