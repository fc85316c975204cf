#include "editor/shell/core/console_line.h"

#include <algorithm>
#include <vector>

#include "editor/options/settings.h"

namespace quade {
namespace {

std::vector<std::string_view> Fields(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    size_t end = text.find(separator, start);
    fields.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

// The number between the first "(" and the first ")" after it, when there is such a pair.
std::optional<int> Bracketed(std::string_view text) {
  size_t open = text.find('('), close = text.find(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
  return TextToInt(text.substr(open + 1, close - open - 1));
}

}  // namespace

std::optional<ConsolePlace> ParseConsoleLine(std::string_view text) {
  if (text.empty() || text[0] == '>' || text.find(')') == std::string_view::npos) return std::nullopt;
  ConsolePlace place;
  if (text.starts_with("m4trace")) {
    std::vector<std::string_view> f = Fields(text, ':');
    if (f.size() == 5) {
      place.file = std::string(f[1]) + ":" + std::string(f[2]);
      place.line = TextToInt(f[3]);
    } else if (f.size() == 4) {
      place.file = std::string(f[1]);
      place.line = TextToInt(f[2]);
    } else {
      return std::nullopt;
    }
    place.file = TrimSetting(place.file);
    return place.file.empty() ? std::nullopt : std::optional(place);
  }
  if (text.starts_with("Line") && text.size() > 5) {
    std::string_view rest = text.substr(5);
    size_t blank = rest.find(' ');
    if (blank != std::string_view::npos) {
      place.line = TextToInt(rest.substr(0, blank));
      size_t open = rest.find('('), close = rest.find(')');
      if (open != std::string_view::npos && close != std::string_view::npos && close > open)
        place.file = std::string(rest.substr(open + 1, close - open - 1));
      // A line that names no file names no place.
      return place.file.empty() ? std::nullopt : std::optional(place);
    }
  }
  size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  size_t open = text.rfind('(', colon);
  if (open == std::string_view::npos) return std::nullopt;
  place.file = TrimSetting(text.substr(0, open));
  if (place.file.empty()) return std::nullopt;
  if (auto line = Bracketed(text.substr(open))) place.line = *line;
  std::string_view after = text.substr(colon + 1);
  after.remove_prefix(std::min(after.find_first_not_of(' '), after.size()));
  if (auto column = Bracketed(after)) place.column = *column;
  return place;
}

}  // namespace quade
