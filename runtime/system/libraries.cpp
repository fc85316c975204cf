// See libraries.h.

#include "runtime/system/libraries.h"

#include <windows.h>

#include <string>
#include <vector>

#include "runtime/client/unwind_guard.h"
#include "runtime/errors/error_names.h"
#include "runtime/strings/text.h"

namespace kvr {
namespace {

struct Library {
  std::string name;  // as it was asked for: two spellings of one module take two entries
  HMODULE handle = nullptr;

  bool IsFree() const { return name.empty() || !handle; }
};

constinit std::vector<Library> libraries;

}  // namespace

uint32_t KrtKstLoadLibrary(std::string_view name) {
  if (name.ends_with('"')) name.remove_suffix(1);
  if (name.starts_with('"')) name.remove_prefix(1);
  if (name.empty()) return 0;
  Library* free = nullptr;
  for (Library& library : libraries) {
    if (library.IsFree()) {
      if (!free) free = &library;
    } else if (library.name == name) {
      return reinterpret_cast<uint32_t>(library.handle);
    }
  }
  const std::string zeroEnded(name);
  HMODULE const handle = LoadLibraryA(zeroEnded.c_str());
  if (!handle) return 0;
  if (!free) free = &libraries.emplace_back();
  *free = {zeroEnded, handle};
  return reinterpret_cast<uint32_t>(handle);
}

int32_t KrtKstFreeLibrary(std::string_view name, uint32_t handle) {
  for (Library& library : libraries) {
    if (library.IsFree()) continue;
    if (handle == UINT32_MAX || reinterpret_cast<uint32_t>(library.handle) == handle || library.name == name) {
      FreeLibrary(library.handle);
      library = {};
    }
  }
  return 0;
}

int32_t KrtShell(std::string_view command) {
  command = TrimmedSpaces(command);
  bool inherit = true;
  bool wait = true;
  if (command.starts_with('-')) inherit = false, command.remove_prefix(1);
  if (command.starts_with(':')) wait = false, command.remove_prefix(1);
  if (command.starts_with('-')) inherit = false, command.remove_prefix(1);
  if (command.empty()) return 0;

  std::string line(command);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNOACTIVATE;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, inherit, 0, nullptr, nullptr, &startup, &process)) {
    if (!wait) return 0;
    SetErrorFromSystem();
    return -1;
  }
  CloseHandle(process.hThread);
  if (!wait) {
    CloseHandle(process.hProcess);
    return static_cast<int32_t>(process.dwProcessId);
  }
  // Waiting on the handle itself: an id may be reused, and an exit code may be the "still active" value.
  DWORD exitCode = 0;
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hProcess);
  return static_cast<int32_t>(exitCode);
}

std::string EnvironmentVariable(std::string_view name) {
  const std::string zeroEnded(name);
  std::string value(4095, '\0');
  for (;;) {
    const DWORD length = GetEnvironmentVariableA(zeroEnded.c_str(), value.data(), value.size());
    if (length < value.size()) {
      value.resize(length);
      return value;
    }
    // Too small: the system gave the size that it needs.
    value.assign(length, '\0');
  }
}

int32_t KstGetEnvironmentVariable(std::string_view name, String& value) {
  if (name.empty()) {
    value = String();
    return -1;
  }
  const std::string text = EnvironmentVariable(name);
  const DestroyedOnUnwind guard(text);
  value = String(text);
  return 0;
}

}  // namespace kvr
