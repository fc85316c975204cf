/*
 * Turns each line into a title and a file name, leaving out lines where both are empty.
 */
#include "editor/text/template_list.h"

#include <algorithm>

#include "base/ascii.h"

namespace quade {
namespace {

std::string TakeItem(std::string_view& line) {
  const std::string_view item = line.substr(0, line.find_first_of(",\t"));
  line = base::TrimLeft(line.substr(std::min(item.size() + 1, line.size())));
  return std::string(base::Trim(item));
}

}  // namespace

std::vector<CodeTemplate> ParseTemplateList(std::string_view text) {
  std::vector<CodeTemplate> templates;
  for (std::string_view line : base::SplitLines(text)) {
    line = base::TrimLeft(line.substr(0, line.find('#')));
    // Braces evaluate from left to right, and each call shortens line: "Dialog, dialog.k # new"
    // gives "Dialog", then "dialog.k". Further items are ignored.
    CodeTemplate entry = {TakeItem(line), TakeItem(line)};
    if (entry != CodeTemplate()) templates.push_back(std::move(entry));
  }
  return templates;
}

}  // namespace quade
