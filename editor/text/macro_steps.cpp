#include "editor/text/macro_steps.h"

#include <charconv>

namespace quade {
namespace {

// The next comma-separated item; a missing or non-numeric one reads as 0.
template <typename Number>
Number TakeNumber(std::string_view& entry) {
  const size_t comma = entry.find(',');
  const std::string_view item = entry.substr(0, comma);
  entry = comma == entry.npos ? std::string_view() : entry.substr(comma + 1);
  Number value = 0;
  std::from_chars(item.data(), item.data() + item.size(), value);
  return value;
}

}  // namespace

std::string FormatMacroStep(const MacroStep& step) {
  std::string entry = std::to_string(step.message) + ',' + std::to_string(step.wParam);
  return step.text ? entry + ",1," + *step.text : entry + ",0";
}

MacroStep ParseMacroStep(std::string_view entry) {
  MacroStep step;
  step.message = TakeNumber<int>(entry);
  step.wParam = TakeNumber<long>(entry);
  const bool hasText = entry.starts_with("1,");
  if (hasText) step.text = std::string(entry.substr(2));
  return step;
}

}  // namespace quade
