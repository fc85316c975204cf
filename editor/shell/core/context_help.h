// Which help F1 opens for the word at the caret, and at which index entry.

#pragma once

#include <string>
#include <string_view>

namespace quade {

struct HelpPaths {
  std::string language;  // the language manual; its folder holds the help files that have no key
  std::string win32;
};

struct HelpChoice {
  enum class Kind { None, Index, Open } kind = Kind::None;
  std::string file;    // the help file
  std::string word;    // the index entry, for Index
  bool owned = false;  // the help window belongs to the editor's main window
  bool operator==(const HelpChoice&) const = default;
};

// isFunction tells whether the word names a function of the document.
HelpChoice ChooseContextHelp(std::string_view word, std::string_view keywordList, std::string_view documentPath,
                             const HelpPaths& paths, bool isFunction);

}  // namespace quade
