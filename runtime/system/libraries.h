// The process-wide table of loaded libraries, the process starter behind SHELL, and environment variables.

#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/client/string.h"

namespace kvr {

// A library is loaded once however many modules import it. 0 when it cannot be loaded.
uint32_t KrtKstLoadLibrary(std::string_view name);
// Frees the entries of that name or that handle; the handle -1 frees them all.
int32_t KrtKstFreeLibrary(std::string_view name, uint32_t handle);

// Waits for the command and gives its exit code, or -1 when it cannot be started. A leading ":" does not wait and
// gives the process id (0 when it cannot be started); a leading "-" lets it inherit no handles.
int32_t KrtShell(std::string_view command);

int32_t KstGetEnvironmentVariable(std::string_view name, String& value);
// The value, or an empty string when the variable is not set.
std::string EnvironmentVariable(std::string_view name);

}  // namespace kvr
