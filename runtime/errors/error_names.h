// The process-wide run-time error number, and its conversions to and from names and system errors.

#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/client/string.h"
#include "runtime/client/thunks.h"

namespace kvr {

void SetErrorNumber(int32_t number);
// Sets the error number from the system's last error.
void SetErrorFromSystem();

// eax = new number, or -1 to only read; eax gets the number from before.
void ExchangeErrorNumber(Registers& r);
// eax = a number; eax gets its name as a new string.
void ErrorNameInEax(Registers& r);

String ErrorName(int32_t number);
int32_t KstErrorNameToNumber(std::string_view name, int32_t& error);
int32_t KstErrorNumberToName(int32_t error, String& name);
int32_t KstSystemErrorNumberToName(int32_t systemError, String& name);
int32_t KstSystemErrorToError(int32_t systemError, int32_t& error);
int32_t KstGetSystemError(int32_t& systemError);
int32_t KstSetSystemError(int32_t systemError);

}  // namespace kvr
