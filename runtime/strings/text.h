// Small text rules that several run-time services share.

#pragma once

#include <string_view>

namespace kvr {

// TRIM$'s rule: only the printable ASCII bytes stop the trimming.
inline bool IsTrimBlank(char c) { return static_cast<unsigned char>(c) < 33 || static_cast<unsigned char>(c) > 126; }

// For names of files and commands, where a byte from 128 up is part of the name.
inline bool IsControlOrSpace(char c) { return static_cast<unsigned char>(c) <= 32; }

template <typename Blank>
std::string_view Trimmed(std::string_view text, Blank isBlank) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

inline std::string_view TrimmedAsTrim(std::string_view text) { return Trimmed(text, IsTrimBlank); }
inline std::string_view TrimmedSpaces(std::string_view text) { return Trimmed(text, IsControlOrSpace); }

}  // namespace kvr
