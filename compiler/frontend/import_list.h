// What is known of the libraries that a program imports.

#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kova {

// By the extension in the IMPORT literal. A name without one of these is a DLL's.
enum class ImportKind { Dll, Dec, O, Obj, Lib };

struct Import {
  std::string name;  // as written, without that extension
  ImportKind kind = ImportKind::Dll;
  std::string path;                // of its declaration file
  std::vector<std::string> lines;  // of that file
  bool compiled = false;           // its IMPORT statement has been reached
};

struct ImportList {
  std::deque<Import> imports;  // in the order in which they were first named
  std::optional<std::vector<std::string>> systemLibraries;
};

}  // namespace kova
