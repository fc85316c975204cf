// The pattern is compared from its end, and after a mismatch it moves on by the larger of the two shifts
// that the bad-character rule and the good-suffix rule allow.

#include "kxl/core/boyer_moore.h"

#include <algorithm>
#include <array>

namespace kxl {
namespace {

// For each byte, how far its last occurrence lies before the pattern's last byte.
std::array<int32_t, 256> BadCharacterShifts(std::string_view pattern) {
  const auto length = static_cast<int32_t>(pattern.size());
  std::array<int32_t, 256> shifts;
  shifts.fill(length);
  for (int32_t i = 0; i < length - 1; ++i) shifts[static_cast<unsigned char>(pattern[i])] = length - 1 - i;
  return shifts;
}

// For each offset, the length of the longest stretch that ends there and is also a suffix of the pattern.
std::vector<int32_t> SuffixLengths(std::string_view pattern) {
  const auto last = static_cast<int32_t>(pattern.size() - 1);
  std::vector<int32_t> lengths(pattern.size());
  lengths[last] = last + 1;
  // The stretch (low, high] is known to be a suffix, so the lengths inside it repeat those at the pattern's end.
  int32_t low = last;
  int32_t high = 0;
  for (int32_t i = last - 1; i >= 0; --i) {
    if (i > low && lengths[i + last - high] < i - low) {
      lengths[i] = lengths[i + last - high];
      continue;
    }
    low = std::min(low, i);
    high = i;
    while (low >= 0 && pattern[low] == pattern[low + last - high]) --low;
    lengths[i] = high - low;
  }
  return lengths;
}

// For a mismatch at each offset, the least shift that agrees with the bytes matched behind it.
std::vector<int32_t> GoodSuffixShifts(std::string_view pattern) {
  const std::vector<int32_t> suffixLengths = SuffixLengths(pattern);
  const auto last = static_cast<int32_t>(pattern.size() - 1);
  std::vector<int32_t> shifts(pattern.size(), last + 1);
  for (int32_t i = last, next = 0; i >= 0; --i) {
    const bool prefixIsSuffix = suffixLengths[i] == i + 1;
    while (prefixIsSuffix && next < last - i) shifts[next++] = last - i;
  }
  for (int32_t i = 0; i < last; ++i) shifts[last - suffixLengths[i]] = last - i;
  return shifts;
}

}  // namespace

std::vector<int32_t> BMSearch(std::string_view pattern, std::string_view text, bool firstOnly) {
  const std::array<int32_t, 256> badCharacter = BadCharacterShifts(pattern);
  const std::vector<int32_t> goodSuffix = GoodSuffixShifts(pattern);
  const auto last = static_cast<int32_t>(pattern.size() - 1);
  std::vector<int32_t> positions;
  for (int32_t window = 0; window + last < std::ssize(text);) {
    int32_t i = last;
    while (i >= 0 && pattern[i] == text[window + i]) --i;
    if (i >= 0) {
      window += std::max(goodSuffix[i], badCharacter[static_cast<unsigned char>(text[window + i])] - (last - i));
      continue;
    }
    positions.push_back(window);
    if (firstOnly) break;
    window += goodSuffix[0];
  }
  return positions;
}

}  // namespace kxl
