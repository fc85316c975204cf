// See raisers.h.

#include "runtime/errors/raisers.h"

#include <windows.h>

namespace kvr {

void Raise(Fault fault) { RaiseException(static_cast<DWORD>(fault), 0, 0, nullptr); }

}  // namespace kvr
