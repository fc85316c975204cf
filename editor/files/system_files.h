// The system's side of the editor's disk.

#pragma once

#include <windows.h>

#include <string>

#include "editor/files/host.h"

namespace quade {

class SystemFiles : public Files {
 public:
  int Read(std::string_view path, std::string& bytes) override;
  int Replace(std::string_view path, std::string_view bytes) override;
  bool Exists(std::string_view path) override;
  int Copy(std::string_view from, std::string_view to) override;
  int Rename(std::string_view from, std::string_view to) override;
  int Remove(std::string_view path) override;
  uint64_t Stamp(std::string_view path) override;
  std::string ErrorText(int error) override;
};

// The system's text for an error number.
std::string ErrorText(DWORD error);

}  // namespace quade
