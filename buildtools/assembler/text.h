// The character classes and small scanners of the assembly dialect: what a name is, where a comment starts,
// and how numbers are written. Everything here works on views into the listing and copies nothing.

#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assembler {

// Names hold letters, digits and _ . % @ $ # & ~, and begin with a letter, _, % or @. Numbers are words too,
// so a scanner of words takes digits at the start as well.
constexpr bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsNameStart(char c) { return IsLetter(c) || c == '_' || c == '%' || c == '@'; }
// The scanners ask about nearly every character of a listing, so the answer is a table.
inline constexpr auto kWordChars = [] {
  std::array<bool, 256> table{};
  for (int i = 0; i < 256; ++i) {
    const char c = static_cast<char>(i);
    table[i] = IsLetter(c) || IsDigit(c) || c == '_' || c == '.' || c == '%' || c == '@' || c == '$' || c == '#' ||
               c == '&' || c == '~' || c == '?';
  }
  return table;
}();
constexpr bool IsWordChar(char c) { return kWordChars[static_cast<uint8_t>(c)]; }
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view TrimBlanks(std::string_view text);

// The statement part of a line: up to the first ";" that stands outside a quoted text.
std::string_view StripComment(std::string_view line);

// The length of the word at the start of `text` (0 when it does not start with a word character).
inline size_t WordLength(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && IsWordChar(text[n])) ++n;
  return n;
}

// Mnemonics, registers and directives ignore case.
constexpr char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string Lower(std::string_view text);
constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerLetter(a[i]) != LowerLetter(b[i])) return false;
  return true;
}

// Words that ignore case, mapped to their meaning: registers, mnemonics, prefixes. Nearly every word of a
// listing is looked up, so a word is neither copied nor lowered for it. Open addressing over a power of two.
template <typename Value>
class CaseBlindTable {
 public:
  CaseBlindTable(size_t most, Value none) : slots_(SlotsFor(most)), none_(none) {}

  // A later entry of the same name replaces the earlier one.
  void Add(std::string_view name, Value value) {
    Slot& slot = slots_[IndexOf(name)];
    if (slot.name.empty()) slot.name = Lower(name);
    slot.value = value;
  }

  Value Find(std::string_view word) const {
    const Slot& slot = slots_[IndexOf(word)];
    return slot.name.empty() ? none_ : slot.value;
  }

 private:
  struct Slot {
    std::string name;  // lower case; empty for a free slot
    Value value;
  };

  static size_t SlotsFor(size_t most) {
    size_t slots = 16;
    while (slots < 2 * most) slots *= 2;
    return slots;
  }

  // The slot that holds the word, or the free one where it would go. At least half the slots stay free.
  size_t IndexOf(std::string_view word) const {
    uint32_t hash = 2166136261u;
    for (char c : word) hash = (hash ^ static_cast<uint8_t>(LowerLetter(c))) * 16777619u;
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask)
      if (slots_[i].name.empty() || EqualsIgnoringCase(slots_[i].name, word)) return i;
  }

  std::vector<Slot> slots_;
  Value none_;
};

// Texts that keep their case, numbered in the order they come, for the labels and the lines of a listing, of which
// there are hundreds of thousands. The texts are views: what they view must outlive the table. The slots hold only
// a hash and a number, so that a look-up, most of all one that finds nothing, is mostly one visit to memory.
class ViewTable {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  uint32_t Find(std::string_view text) const {
    return slots_.empty() ? kNone : slots_[IndexOf(text, Hash(text))].number;
  }
  // The text's number; it must not be in the table yet.
  uint32_t Add(std::string_view text) {
    if (2 * (texts_.size() + 1) > slots_.size()) Grow();
    const uint32_t hash = Hash(text);
    const auto number = static_cast<uint32_t>(texts_.size());
    slots_[IndexOf(text, hash)] = {hash, number};
    texts_.push_back(text);
    return number;
  }
  void Clear() {
    slots_.clear();
    texts_.clear();
  }

 private:
  struct Slot {
    uint32_t hash = 0;
    uint32_t number = kNone;  // kNone for a free slot
  };

  // Eight bytes a step: a byte at a time, the hash of a line took longer than the rest of its look-up.
  static uint32_t Hash(std::string_view text) {
    constexpr uint64_t kFactor = 0x9E3779B97F4A7C15u;
    uint64_t hash = text.size() * kFactor;
    while (!text.empty()) {
      uint64_t word = 0;
      const size_t bytes = std::min<size_t>(text.size(), 8);
      std::memcpy(&word, text.data(), bytes);
      text.remove_prefix(bytes);
      hash = (hash ^ word) * kFactor;
      hash ^= hash >> 29;
    }
    return static_cast<uint32_t>(hash ^ (hash >> 32));
  }
  size_t IndexOf(std::string_view text, uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.number == kNone || (slot.hash == hash && texts_[slot.number] == text)) return i;
    }
  }
  // Every text differs from the others, so each goes to the first free slot from its hash on.
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : 2 * old.size(), Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.number == kNone) continue;
      size_t i = slot.hash & mask;
      while (slots_[i].number != kNone) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::vector<std::string_view> texts_;  // by number
};

// Signed decimal, 0x hexadecimal, or hexadecimal with a trailing h after a leading digit. Nothing for
// anything else, including a number too large for 64 bits.
std::optional<int64_t> ParseNumber(std::string_view word);

// Splits at commas that stand outside brackets and quotes; each piece is trimmed. An empty text gives none.
// The pieces replace what `pieces` held, so that one vector serves every line.
void SplitOperands(std::string_view text, std::vector<std::string_view>& pieces);

}  // namespace assembler
