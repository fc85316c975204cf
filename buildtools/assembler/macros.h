// The text macros of a listing: "#define NAME text" and "#undef NAME", with "#ifdef", "#ifndef", "#else"
// and "#endif" around them. The compiler writes them so that inline assembly can name a frame slot by the
// variable's name ("Main.count" for ebp-40). "#error TEXT" fails the listing with TEXT as the message.

#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace assembler {

class Macros {
 public:
  // Handles one line that begins with "#". False with a message for an unknown or misplaced directive.
  // `number` is the line's number, kept for a conditional that is never closed.
  bool Directive(std::string_view line, int number, std::string& error);
  // Whether the lines now read are inside a conditional that is off.
  bool Skipping() const;
  // The line of a conditional still open at the end of the listing, or 0.
  int Unclosed() const { return open_.empty() ? 0 : open_.back().line; }

  // Replaces whole names outside quotes by their text; nothing when the text holds no defined name.
  std::optional<std::string> Expand(std::string_view text) const;

  // Counts the #define and #undef lines that took effect, and names the last one's name, so that what was
  // made of a text before can be known to still hold.
  int Changes() const { return changes_; }
  const std::string& LastChanged() const { return lastChanged_; }

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> defines_;
  // How many defined names have each length, the last for all the longer ones. Most words of an instruction are
  // registers and size letters, shorter than the names that the compiler defines, and so need no look-up.
  static size_t LengthSlot(std::string_view name) { return std::min<size_t>(name.size(), 31); }
  std::array<int, 32> lengths_{};
  struct Conditional {
    bool on;
    bool parentOn;
    bool seenElse;
    int line;
  };
  std::vector<Conditional> open_;
  int changes_ = 0;
  std::string lastChanged_;
};

}  // namespace assembler
