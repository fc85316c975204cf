// Copying, joining and comparing run-time strings, as generated code asks for it in registers.

#pragma once

#include <cstdint>

#include "runtime/client/thunks.h"

namespace kvr {

// Which operands of a join are temporaries that the join consumes.
namespace concat {
inline constexpr int32_t vv = 0;
inline constexpr int32_t vs = 2;  // the right one
inline constexpr int32_t sv = 4;  // the left one
inline constexpr int32_t ss = vs | sv;
}  // namespace concat

// A shallow copy with the copy mark cleared; null for an empty object.
void* CloneObject(const void* object);

// left + right, consuming the operands that `mode` names. A temporary left operand is grown in its own block.
char* MainConcat(int32_t mode, char* right, char* left);

void CloneA0(Registers& r);
void CloneA1(Registers& r);

template <int32_t kMode>
void ConcatA0PlusA1(Registers& r) {
  r.eax.Set(MainConcat(kMode, r.ebx.pointer(), r.eax.pointer()));
}

template <int32_t kMode>
void ConcatA1PlusA0(Registers& r) {
  r.eax.Set(MainConcat(kMode, r.eax.pointer(), r.ebx.pointer()));
}

// eax against ebx as unsigned bytes, then by length. The mode's left operand is eax, its right one ebx.
Order CompareStrings(int32_t mode, Registers& r);

template <int32_t kMode>
Order CompareStrings(Registers& r) {
  return CompareStrings(kMode, r);
}

// esi = field address, edi = its length: the text before the first zero byte, as a new string in esi.
void CompositeStringToString(Registers& r);

int32_t KstFindMemoryMatch(uint32_t& start, uint32_t end, uint32_t pattern, int32_t& minimum, int32_t maximum);

}  // namespace kvr
