// kova_set_env_vars: records the install that holds this program in the user's environment. KVRDIR names the
// install, and its bin, lib and include folders go in front of PATH, LIB, INCLUDE and M4PATH. Running programs
// are told that the environment changed.

#include <windows.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "base/handle.h"
#include "base/process.h"
#include "tools/kova_set_env_vars/environment_values.h"

namespace {

constexpr char kKey[] = "Environment";

std::optional<environment::Value> ReadValue(const char* name) {
  HKEY opened;
  // Only a key that is not there holds no values; one that cannot be read may hold a PATH that writing the folder
  // alone would lose.
  const LONG opening = RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &opened);
  if (opening == ERROR_FILE_NOT_FOUND) return environment::Value{};
  if (opening != ERROR_SUCCESS) return std::nullopt;
  const base::RegistryKey key(opened);
  DWORD type = 0;
  DWORD size = 0;
  const LONG status = RegQueryValueExA(key.get(), name, nullptr, &type, nullptr, &size);
  if (status == ERROR_FILE_NOT_FOUND) return environment::Value{};
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
  std::string data(size, '\0');
  if (RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
    return std::nullopt;
  data.resize(std::min<size_t>(size, data.find('\0')));
  return environment::Value{true, type == REG_EXPAND_SZ, data};
}

bool WriteValue(const char* name, const environment::Value& value) {
  HKEY created;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &created, nullptr) != ERROR_SUCCESS)
    return false;
  const base::RegistryKey key(created);
  return RegSetValueExA(key.get(), name, 0, value.expandable ? REG_EXPAND_SZ : REG_SZ,
                        reinterpret_cast<const BYTE*>(value.data.c_str()),
                        static_cast<DWORD>(value.data.size()) + 1) == ERROR_SUCCESS;
}

std::string ShortForm(const std::string& folder) {
  char shortened[255];
  const DWORD length = GetShortPathNameA(folder.c_str(), shortened, sizeof shortened);
  return length > 0 && length < sizeof shortened ? std::string(shortened, length) : folder;
}

// Writes every value that lacks its folder. False when a value could not be read or written.
bool WriteEnvironmentValues(const environment::InstallFolders& folders, const std::string& kvrdir) {
  const struct {
    const char* name;
    const char* label;
    environment::Rule rule;
    std::string folder;
  } values[] = {
      {"KVRDIR", "KVRDIR set  : ", environment::Rule::Replace, kvrdir},
      {"PATH", "PATH set    : ", environment::Rule::Prepend, folders.program},
      {"LIB", "LIB set     : ", environment::Rule::Prepend, folders.lib},
      {"INCLUDE", "INCLUDE set : ", environment::Rule::Prepend, folders.include},
      {"M4PATH", "M4PATH set  : ", environment::Rule::Prepend, folders.include},
  };
  bool succeeded = true;
  for (const auto& value : values) {
    const std::optional<environment::Value> old = ReadValue(value.name);
    if (!old) {
      printf("%s cannot be read; it is left as it was\n", value.name);
      succeeded = false;
      continue;
    }
    const std::optional<environment::Value> updated = environment::WithFolder(value.rule, *old, value.folder);
    if (!updated) continue;
    if (!WriteValue(value.name, *updated)) {
      printf("%s cannot be written; it is left as it was\n", value.name);
      succeeded = false;
      continue;
    }
    printf("%s%s\n", value.label, value.folder.c_str());
  }
  DWORD_PTR ignored;
  SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("Environment"), SMTO_ABORTIFHUNG,
                      5000, &ignored);
  return succeeded;
}

// The program is mostly started from the desktop, whose console window closes when it ends: the prompt keeps
// what was said on the screen until it has been read.
void WaitForEnter() {
  printf("Finished setting Kova environment variables. Press Enter to continue.\n");
  fflush(stdout);
  std::string line;
  std::getline(std::cin, line);
}

}  // namespace

int main() {
  const std::optional<environment::InstallFolders> folders = environment::FoldersOf(base::ProgramPath());
  if (!folders) {
    printf("kova_set_env_vars must lie in the bin folder of a Kova install; nothing was changed.\n");
    WaitForEnter();
    return 1;
  }
  const std::string kvrdir = ShortForm(folders->install);
  printf("KVRDIR: %s\nPATH:   %s\nLIB:    %s\nINCLUDE:%s\n", kvrdir.c_str(), folders->program.c_str(),
         folders->lib.c_str(), folders->include.c_str());

  OSVERSIONINFOA version = {.dwOSVersionInfoSize = sizeof version};
  GetVersionExA(&version);
  const char* platform = version.dwPlatformId == 2 ? "NT" : version.dwPlatformId == 1 ? "Windows" : "Win32s";
  printf("Detected ID:%lu %s: %lu.%lu: Version%lu.%lu\n", version.dwPlatformId, platform, version.dwMajorVersion,
         version.dwMinorVersion, version.dwMajorVersion, version.dwMinorVersion);

  bool succeeded = true;
  if (version.dwPlatformId == VER_PLATFORM_WIN32_NT) {
    printf("OS = WINNT+\n");
    succeeded = WriteEnvironmentValues(*folders, kvrdir);
    if (succeeded) printf("All kova environment variables have been added to the registry.\n");
  } else {
    printf("OS = WIN95/WIN98/WINME\nThis Windows OS is no longer supported.\n");
  }
  WaitForEnter();
  return succeeded ? 0 : 1;
}
