// The first argument is open from the start, so a line that begins with a blank has an empty program name.

#include "kxl/core/arguments.h"

#include "base/ascii.h"

namespace kxl {

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> arguments(1);
  bool quoted = false;
  bool separated = false;
  for (const char c : line) {
    if (static_cast<unsigned char>(c) < ' ' && c != '\t') break;
    if (c == '"') {
      quoted = !quoted;
    } else if (base::IsBlank(c) && !quoted) {
      separated = true;
    } else {
      if (separated) arguments.emplace_back();
      separated = false;
      arguments.back() += c;
    }
  }
  return arguments;
}

}  // namespace kxl
