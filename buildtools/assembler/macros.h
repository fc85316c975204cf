// The text macros of a listing: "#define NAME text" and "#undef NAME", with "#ifdef", "#ifndef", "#else"
// and "#endif" around them. The compiler writes them so that inline assembly can name a frame slot by the
// variable's name ("Main.count" for ebp-40).

#pragma once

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

  bool Empty() const { return defines_.empty(); }
  // Replaces whole names outside quotes by their text.
  std::string Expand(std::string_view text) const;

 private:
  std::unordered_map<std::string, std::string> defines_;
  struct Conditional {
    bool on;
    bool parentOn;
    bool seenElse;
    int line;
  };
  std::vector<Conditional> open_;
};

}  // namespace assembler
