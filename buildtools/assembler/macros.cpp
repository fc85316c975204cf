// Macro definitions and conditionals.

#include "buildtools/assembler/macros.h"

#include "buildtools/assembler/text.h"

namespace assembler {

bool Macros::Skipping() const { return !open_.empty() && !open_.back().on; }

bool Macros::Directive(std::string_view line, int number, std::string& error) {
  line.remove_prefix(1);
  line = TrimBlanks(line);
  const size_t length = WordLength(line);
  const std::string word = Lower(line.substr(0, length));
  std::string_view rest = TrimBlanks(line.substr(length));
  const size_t nameLength = WordLength(rest);
  const std::string name(rest.substr(0, nameLength));
  const std::string_view value = TrimBlanks(rest.substr(nameLength));

  if (word == "ifdef" || word == "ifndef") {
    if (name.empty()) {
      error = "#" + word + " needs a name";
      return false;
    }
    const bool parentOn = !Skipping();
    const bool defined = defines_.count(name) != 0;
    open_.push_back({parentOn && defined == (word == "ifdef"), parentOn, false, number});
    return true;
  }
  if (word == "else") {
    if (open_.empty() || open_.back().seenElse) {
      error = "#else without #ifdef";
      return false;
    }
    open_.back().on = open_.back().parentOn && !open_.back().on;
    open_.back().seenElse = true;
    return true;
  }
  if (word == "endif") {
    if (open_.empty()) {
      error = "#endif without #ifdef";
      return false;
    }
    open_.pop_back();
    return true;
  }
  if (Skipping()) return true;
  // The compiler ends the listing of a failed compile so, and the message says why better than we could.
  if (word == "error") {
    error = rest.empty() ? "#error" : std::string(rest);
    return false;
  }
  if (word == "define") {
    if (name.empty() || !IsNameStart(name[0])) {
      error = "#define needs a name";
      return false;
    }
    if (defines_.insert_or_assign(name, std::string(value)).second) ++lengths_[LengthSlot(name)];
    ++changes_;
    lastChanged_ = name;
    return true;
  }
  if (word == "undef") {
    if (defines_.erase(name) != 0) --lengths_[LengthSlot(name)];
    ++changes_;
    lastChanged_ = name;
    return true;
  }
  error = "unknown directive #" + word;
  return false;
}

std::optional<std::string> Macros::Expand(std::string_view text) const {
  if (defines_.empty()) return std::nullopt;
  // Filled from the first defined name on; what comes before it is copied then.
  std::optional<std::string> out;
  char quote = 0;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (IsWordChar(c)) {
      const std::string_view word = text.substr(i, WordLength(text.substr(i)));
      // A number is never a defined name, and most words are numbers or registers.
      const auto found = IsNameStart(c) && lengths_[LengthSlot(word)] != 0 ? defines_.find(word) : defines_.end();
      if (found != defines_.end() && !out) out.emplace(text.substr(0, i));
      if (out) *out += found == defines_.end() ? word : std::string_view(found->second);
      i += word.size();
      continue;
    }
    if (out) out->push_back(c);
    ++i;
  }
  return out;
}

}  // namespace assembler
