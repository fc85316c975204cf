// The heap's entry points: in registers for generated code, and under C's names for everyone else.

#pragma once

#include "runtime/client/thunks.h"

namespace kvr {

// The byte count comes in esi, and the object or its header goes back there.
void MallocObject(Registers& r);
void CallocObject(Registers& r);
void MallocHeader(Registers& r);
void CallocHeader(Registers& r);

// The object is in esi and the new byte count in edi. esi becomes -1 for an object that is not live.
void ReallocObject(Registers& r);
void RecallocObject(Registers& r);

void FreeInEsi(Registers& r);

// Whole words: between the addresses in esi and edi, or ecx of them from edi.
void ZeroBetween(Registers& r);
void ZeroWords(Registers& r);

void* Calloc(uint32_t count, uint32_t size);
void* Realloc(void* block, uint32_t bytes);
void Free(void* block);

}  // namespace kvr
