// See strings.h. A join that may consume its left operand extends it in place, using the slack that the heap leaves
// in large blocks, so that a loop appending to one string rarely moves it.

#include "runtime/strings/strings.h"

#include <algorithm>
#include <cstring>

#include "runtime/client/unwind_guard.h"
#include "runtime/memory/heap.h"

namespace kvr {
namespace {

uint32_t LengthOf(const char* string) { return CountOf(string); }

char* CopyOf(const char* string) { return static_cast<char*>(CloneObject(string)); }

char* Joined(const char* left, const char* right) {
  const uint32_t leftLength = LengthOf(left);
  const uint32_t rightLength = LengthOf(right);
  const uint32_t total = leftLength + rightLength;
  auto* joined = static_cast<char*>(heap::Allocate(total + 1));
  if (!joined) return nullptr;
  HeaderOf(joined).count = total;
  HeaderOf(joined).info = HeaderOf(left).info.ForCopy();
  std::memcpy(joined, left, leftLength);
  std::memcpy(joined + leftLength, right, rightLength);
  joined[total] = 0;
  return joined;
}

// Consumes `left`, which must not be `right`: growing may move the block. A literal, or anything else that is not a
// block of ours, is read only and is joined by copying; a block that cannot grow is freed.
char* GrownInPlace(char* left, const char* right) {
  if (!heap::IsLive(left)) return Joined(left, right);
  const uint32_t leftLength = LengthOf(left);
  const uint32_t rightLength = LengthOf(right);
  const uint32_t total = leftLength + rightLength;
  if (heap::CapacityOf(left) < total + 1) {
    char* const grown = static_cast<char*>(heap::Resize(left, total + 1));
    if (!grown) {
      heap::Free(left);
      return nullptr;
    }
    left = grown;
  }
  std::memcpy(left + leftLength, right, rightLength);
  left[total] = 0;
  HeaderOf(left).count = total;
  return left;
}

}  // namespace

void* CloneObject(const void* object) {
  const uint32_t bytes = ByteSizeOf(object);
  if (bytes == 0) return nullptr;
  void* const copy = heap::AllocateZeroed(bytes + 1);
  if (!copy) return nullptr;
  HeaderOf(copy).count = HeaderOf(object).count;
  HeaderOf(copy).info = HeaderOf(object).info.ForCopy();
  std::memcpy(copy, object, bytes);
  return copy;
}

char* MainConcat(int32_t mode, char* right, char* left) {
  const bool rightIsTemporary = mode & concat::vs;
  const bool leftIsTemporary = mode & concat::sv;
  // An allocation that fails raises past this frame, and the caller, unwound, never frees what it handed over.
  char* const takenLeft = leftIsTemporary ? left : nullptr;
  char* const takenRight = rightIsTemporary && right != left ? right : nullptr;
  auto freeTaken = [takenLeft, takenRight] {
    heap::Free(takenLeft);
    heap::Free(takenRight);
  };
  const UnwindGuard guard(freeTaken);
  const bool leftEmpty = LengthOf(left) == 0;
  const bool rightEmpty = LengthOf(right) == 0;
  char* result;
  if (leftEmpty && rightEmpty) {
    result = nullptr;
  } else if (leftEmpty) {
    result = rightIsTemporary ? std::exchange(right, nullptr) : CopyOf(right);
  } else if (rightEmpty) {
    result = leftIsTemporary ? std::exchange(left, nullptr) : CopyOf(left);
  } else if (leftIsTemporary && left != right) {
    result = GrownInPlace(std::exchange(left, nullptr), right);
  } else {
    // The same string on both sides comes from a variable joined to itself, whose string the join was given as its
    // left operand; it is copied and freed once.
    result = Joined(left, right);
  }
  if (rightIsTemporary && right != left) heap::Free(right);
  if (leftIsTemporary) heap::Free(left);
  return result;
}

void CloneA0(Registers& r) { r.eax.Set(CloneObject(r.eax.pointer())); }
void CloneA1(Registers& r) { r.ebx.Set(CloneObject(r.ebx.pointer())); }

Order CompareStrings(int32_t mode, Registers& r) {
  const std::string_view first = TextOf(r.eax.pointer());
  const std::string_view second = TextOf(r.ebx.pointer());
  const size_t common = std::min(first.size(), second.size());
  int difference = std::memcmp(first.data(), second.data(), common);
  if (difference == 0) difference = first.size() < second.size() ? -1 : first.size() > second.size() ? 1 : 0;
  if (mode & concat::sv) heap::Free(r.eax.pointer());
  if (mode & concat::vs) heap::Free(r.ebx.pointer());
  return difference < 0 ? Order::Less : difference == 0 ? Order::Equal : Order::Greater;
}

void CompositeStringToString(Registers& r) {
  const char* const field = r.esi.pointer();
  const uint32_t fieldLength = field ? r.edi.bits : 0;
  const uint32_t length = static_cast<uint32_t>(std::find(field, field + fieldLength, 0) - field);
  char* string = nullptr;
  if (length > 0) {
    string = static_cast<char*>(heap::AllocateZeroed(length + 1));
    if (string) {
      HeaderOf(string).count = length;
      HeaderOf(string).info = kStringInfo;
      std::memcpy(string, field, length);
    }
  }
  r.esi.Set(string);
}

int32_t KstFindMemoryMatch(uint32_t& start, uint32_t end, uint32_t pattern, int32_t& minimum, int32_t maximum) {
  if (start == 0 || end == 0 || pattern == 0 || minimum <= 0 || maximum <= 0 || end <= start) return 0;
  if (end - start < static_cast<uint32_t>(minimum)) return 0;
  const auto* const patternBytes = reinterpret_cast<const unsigned char*>(pattern);
  for (uint32_t position = start; position <= end - minimum; ++position) {
    const auto* const here = reinterpret_cast<const unsigned char*>(position);
    if (*here != patternBytes[0]) continue;
    const uint32_t span = std::min<uint32_t>(maximum, end - position);
    const uint32_t matched = static_cast<uint32_t>(std::mismatch(here, here + span, patternBytes).first - here);
    if (matched >= static_cast<uint32_t>(minimum)) {
      start = position;
      minimum = static_cast<int32_t>(matched);
      return static_cast<int32_t>(matched);
    }
  }
  return 0;
}

}  // namespace kvr
