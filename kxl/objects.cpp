#include "kxl/objects.h"

#include <windows.h>

#include "runtime/imports.h"

namespace kxl {

int32_t FailFromSystem() { return FailFromSystem(GetLastError()); }

int32_t FailFromSystem(uint32_t systemError) {
  int32_t error = 0;
  kvr::dll::KstSystemErrorToError(static_cast<int32_t>(systemError), error);
  return kvr::Fail(error);
}

}  // namespace kxl
