// Makes edits as a view would: one after the other.

#pragma once

#include <string>
#include <vector>

#include "editor/text/lines.h"

namespace quade {

inline std::string ApplyEdits(std::string text, const std::vector<TextEdit>& edits) {
  for (const TextEdit& edit : edits) text.replace(edit.begin, edit.end - edit.begin, edit.text);
  return text;
}

}  // namespace quade
