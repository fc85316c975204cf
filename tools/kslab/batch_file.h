// The batch file that assembles every piece of a split library, combines the objects into NAME_s.lib and copies
// that and the declaration file into the install folder. Portable.

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kslab {

struct BatchPlan {
  std::string name;          // the library's name, as the source file's
  std::string staticFolder;  // ends in "\"
  std::string install;       // the install folder, ends in "\"
  std::vector<std::string> pieceStems;
};

// The path in double quotes, with "%" doubled, so that blanks, "&" and "%" in it reach the command unchanged.
std::string BatchQuoted(std::string_view path);

// The whole file, its lines padded as PaddedLine writes them. It ends with exit code 1 when any step failed.
std::string BatchFile(const BatchPlan& plan);

}  // namespace kslab
