// DIM, REDIM and the freeing of arrays, and the copying of composite values, which the run-time knows only by size.

#pragma once

#include <cstdint>

#include "runtime/client/thunks.h"

namespace kvr {

// The stack words of DIM and REDIM: the old array, the dimension count, the leaf's info word, an unused word, and
// the upper bounds from the outermost dimension in.
void* DimArray(void* old, int32_t dimensions, uint32_t leafInfo, uint32_t unused, ...);
// -1, with the array as it was, when the request does not have the array's shape.
void* RedimArray(void* old, int32_t dimensions, uint32_t leafInfo, uint32_t unused, ...);

// esi = array: 0 when freed, -1 when some block of it was not live.
void FreeArray(Registers& r);
// 0, or -1 when some block of the tree was not live.
int32_t FreeTree(void* object);

// esi = source (null zeroes), edi = destination, ecx = bytes.
void AssignComposite(Registers& r);
void KrtSwapMemory(void* a, void* b, uint32_t bytes);

// esi = string, edi = field, ecx = field length. The text is cut to the field without a closing zero, and the
// rest is filled with spaces (String) or zero bytes (Stringlet). The Temporary forms free the string afterwards.
void AssignStringKept(Registers& r);
void AssignStringTemporary(Registers& r);
void AssignStringletKept(Registers& r);
void AssignStringletTemporary(Registers& r);

}  // namespace kvr
