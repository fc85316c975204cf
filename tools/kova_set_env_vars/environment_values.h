// What the environment installer writes: the install's folders, found from where the program lies, and the new
// text of each of the user's environment values.

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace environment {

struct InstallFolders {
  std::string program;  // the bin folder, with its backslash: C:\kova\bin\ .
  std::string install;  // C:\kova, the folder that KVRDIR names
  std::string lib;      // C:\kova\lib
  std::string include;  // C:\kova\include
};

// The folders of an install whose bin folder holds the program. Nothing when the program lies in no folder
// named "bin", since no install folder can then be known.
std::optional<InstallFolders> FoldersOf(std::string_view programPath);

enum class Rule {
  Replace,  // the value becomes the folder
  Prepend,  // the folder goes in front of a list of folders
};

struct Value {
  bool exists = false;
  bool expandable = true;  // REG_EXPAND_SZ rather than REG_SZ
  std::string data;
};

// Whether the value names the folder already: as its whole text for a replaced value, as one of its ";" elements
// for a list. Letter case and a final backslash do not count.
bool Holds(Rule rule, const Value& value, std::string_view folder);

// The value with the folder in it, or nothing when it holds the folder already.
std::optional<Value> WithFolder(Rule rule, const Value& value, std::string_view folder);

}  // namespace environment
