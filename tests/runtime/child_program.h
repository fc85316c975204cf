// Where the tests find runtime_child.exe: the build puts it beside them.

#pragma once

#include <windows.h>

#include <string>

namespace test {

inline std::string ChildPath() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  folder.erase(folder.rfind('\\') + 1);
  return folder + "runtime_child.exe";
}

}  // namespace test
