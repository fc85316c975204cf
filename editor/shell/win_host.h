// The system's side of the shell's two doors and of the settings store.

#pragma once

#include <windows.h>

#include "editor/options/settings.h"
#include "editor/shell/core/host.h"

namespace quade {

// The private-profile file beside the program. Values are read whole, however long.
class ProfileSettings : public SettingsStore {
 public:
  void SetPath(std::string path) { path_ = std::move(path); }
  const std::string& Path() const { return path_; }
  std::string Read(std::string_view section, std::string_view key) override;
  void WriteRaw(std::string_view section, std::string_view key, std::string_view value) override;

 private:
  std::string path_;
};

class SystemDialogs : public Dialogs {
 public:
  // Boxes and dialogs are owned by this window, once there is one.
  void SetOwner(HWND owner) { owner_ = owner; }
  Answer Ask(std::string_view text, std::string_view caption, Buttons buttons, Icon icon) override;
  std::optional<std::string> AskSavePath(std::string_view title, std::string_view proposedName,
                                         std::string_view folder) override;
  std::optional<std::string> AskOpenPath(std::string_view folder) override;

 private:
  HWND owner_ = nullptr;
};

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

// The full path of a name, resolved against the current folder now, before anything changes it.
std::string AbsolutePath(std::string_view path);
std::string CurrentFolder();
std::string EnvironmentValue(const char* name);
// The system's text for an error number.
std::string ErrorText(DWORD error);

}  // namespace quade
