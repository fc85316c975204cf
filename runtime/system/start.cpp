// See start.h.

#include "runtime/system/start.h"

#include "runtime/memory/heap.h"

namespace kvr {

bool KrtKstInitialize() { return heap::IsStarted() || heap::KrtInitializeHeap(); }

String KstVersion() { return String("0.070"); }

}  // namespace kvr
