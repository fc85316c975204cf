// What is known of the libraries that a program imports.

#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "compiler/frontend/line.h"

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

// An EXTERNAL FUNCTION line of a declaration file.
struct DeclarationLine {
  std::string_view text;
  Origin origin;
};

struct ImportList {
  std::deque<Import> imports;                                  // in the order in which they were first named
  std::unordered_map<std::string, DeclarationLine> functions;  // the first line that declares each
  std::optional<std::vector<std::string>> systemLibraries;
  std::set<std::string> unreadable;  // names whose declaration file is missing or empty, which has been said
};

}  // namespace kova
