// The list of code templates, templates.krt: a title and a file name on each line, "#" begins a comment.

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quade {

// In the menu, a title that begins with "|" is a separator, ">" opens a submenu and "<" closes it.
struct CodeTemplate {
  std::string title;
  std::string fileName;  // in the templates folder; may be empty

  bool operator==(const CodeTemplate&) const = default;
};

std::vector<CodeTemplate> ParseTemplateList(std::string_view text);

}  // namespace quade
