// The search folders from the environment, and the messages of a run.

#include "buildtools/linker/search_folders.h"

#include <cstdio>
#include <cstdlib>

#include "base/ascii.h"
#include "base/path.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace linker {

namespace {

void AddList(std::vector<std::string>& folders, const char* variable, char separator) {
  const char* value = std::getenv(variable);
  if (!value) return;
  for (std::string_view folder : base::Split(value, separator))
    if (!base::Trim(folder).empty()) folders.emplace_back(base::Trim(folder));
}

}  // namespace

std::vector<std::string> SearchFolders() {
  std::vector<std::string> folders;
  AddList(folders, "LIB", ';');
#ifdef _WIN32
  AddList(folders, "PATH", ';');
  // The run-time's DLLs lie beside the linker, whatever PATH a build runs with.
  char program[MAX_PATH];
  DWORD programLength = GetModuleFileNameA(nullptr, program, MAX_PATH);
  if (programLength > 0 && programLength < MAX_PATH) {
    std::string_view folder = base::FolderOf(std::string_view(program, programLength));
    if (!folder.empty()) folders.emplace_back(folder);
  }
  // The system's DLLs stand in for import libraries that we do not ship.
  char system[MAX_PATH];
  UINT length = GetSystemDirectoryA(system, MAX_PATH);
  if (length > 0 && length < MAX_PATH) folders.emplace_back(system, length);
#else
  AddList(folders, "PATH", ':');
#endif
  return folders;
}

void PrintMessages(const char* program, const std::vector<std::string>& messages) {
  for (const std::string& message : messages) std::printf("%s: %s\n", program, message.c_str());
  std::fflush(stdout);
}

}  // namespace linker
