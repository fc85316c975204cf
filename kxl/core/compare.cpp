// Walks both strings side by side; two runs of digits that meet are taken in one step.

#include "kxl/core/compare.h"

#include <algorithm>

#include "base/ascii.h"

namespace kxl {
namespace {

// Takes a run of digits and gives it without its leading zeros.
std::string_view TakeNumber(std::string_view& text) {
  text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
  const std::string_view digits(text.begin(), std::ranges::find_if_not(text, base::IsDigit));
  text.remove_prefix(digits.size());
  return digits;
}

std::strong_ordering CompareNumbers(std::string_view a, std::string_view b) {
  return a.size() != b.size() ? a.size() <=> b.size() : a <=> b;
}

// A text that has ended gives its closing zero.
unsigned char TakeByte(std::string_view& text, CompareOptions options) {
  if (text.empty()) return 0;
  const char c = text.front();
  text.remove_prefix(1);
  return options.ignoreCase ? base::ToUpper(c) : c;
}

}  // namespace

std::strong_ordering CompareStrings(std::string_view a, std::string_view b, CompareOptions options) {
  if (!options.ignoreCase && !options.numbers) return a <=> b;
  const std::strong_ordering byLength = a.size() <=> b.size();
  while (!a.empty() && !b.empty()) {
    if (options.numbers && base::IsDigit(a.front()) && base::IsDigit(b.front())) {
      if (const auto order = CompareNumbers(TakeNumber(a), TakeNumber(b)); std::is_neq(order)) return order;
    }
    if (const auto order = TakeByte(a, options) <=> TakeByte(b, options); std::is_neq(order)) return order;
  }
  return byLength;
}

}  // namespace kxl
