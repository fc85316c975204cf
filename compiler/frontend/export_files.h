// What an EXPORT block offers to importers, and the two files that tell them.

#pragma once

#include <string>
#include <vector>

#include "compiler/frontend/unit.h"

namespace kova {

struct Exports {
  std::vector<std::string> declarations;  // the lines of the .dec file
  std::vector<std::string> names;         // for the .def file: functions' source names, and the start entry
  std::string version;
};

// Writes the .dec file of a library and the .def file, each only if it has something to hold.
void WriteExportFiles(Unit& unit, const Exports& exports);

}  // namespace kova
