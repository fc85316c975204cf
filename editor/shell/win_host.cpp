// Message boxes, the common file dialogs and the profile file, as the system offers them.

#include "editor/shell/win_host.h"

#include <commdlg.h>

#include <vector>

#include "editor/shell/core/documents.h"

namespace quade {
namespace {

std::string Str(std::string_view text) { return std::string(text); }

// Filters end with two zero bytes; the separators of the table become single zeros.
std::string Filter(std::string_view table) {
  std::string filter(table);
  for (char& c : filter)
    if (c == '|') c = '\0';
  filter.push_back('\0');
  filter.push_back('\0');
  return filter;
}

constexpr char kOpenFilter[] =
    "Kova Code Files (*.k, *.kl, *.kvr)|*.k;*.kl;*.kvr|Kova DEC Files (*.dec)|*.dec|Resource Files (*.rc)|*.rc|"
    "Text Files (*.txt)|*.txt|HTML Files (*.html, *.htm)|*.html;*.htm|Assembly files (*.s, *.asm)|*.s;*.asm|"
    "Template files (*.krt)|*.krt|All Files (*.*)|*.*";
constexpr char kSaveFilter[] =
    "Kova Code Files (*.k, *.kl, *.kvr)|*.k;*.kl;*.kvr|Kova DEC Files (*.dec)|*.dec|Resource Files (*.rc)|*.rc|"
    "HTML Files (*.html, *.htm)|*.html;*.htm|Assembly files (*.s, *.asm)|*.s;*.asm|Template files (*.krt)|*.krt|"
    "All Files (*.*)|*.*";

// Long enough for any path the system hands back, not cut at 255.
constexpr DWORD kPathBuffer = 32768;

std::optional<std::string> FileDialog(HWND owner, bool save, std::string_view title, std::string_view proposed,
                                      std::string_view folder) {
  std::string filter = Filter(save ? kSaveFilter : kOpenFilter);
  std::vector<char> name(kPathBuffer, '\0');
  proposed.copy(name.data(), std::min<size_t>(proposed.size(), kPathBuffer - 1));
  std::string initial(folder), caption(title);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.hInstance = GetModuleHandleA(nullptr);
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = name.data();
  ofn.nMaxFile = kPathBuffer;
  ofn.lpstrInitialDir = initial.empty() ? nullptr : initial.c_str();
  ofn.lpstrTitle = caption.empty() ? nullptr : caption.c_str();
  ofn.lpstrDefExt = "k";
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  BOOL chosen = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
  if (!chosen) return std::nullopt;
  return std::string(name.data());
}

}  // namespace

std::string ProfileSettings::Read(std::string_view section, std::string_view key) {
  // The profile reader fills the buffer to its size less two when a value does not fit; grow until it does.
  for (DWORD size = 512;; size *= 4) {
    std::vector<char> buffer(size, '\0');
    DWORD length =
        GetPrivateProfileStringA(Str(section).c_str(), Str(key).c_str(), "", buffer.data(), size, path_.c_str());
    if (length < size - 2 || size >= (1u << 24)) return std::string(buffer.data(), length);
  }
}

void ProfileSettings::WriteRaw(std::string_view section, std::string_view key, std::string_view value) {
  std::string v(value);
  // A null value removes the key; an empty one would leave "Key=".
  WritePrivateProfileStringA(Str(section).c_str(), Str(key).c_str(), v.empty() ? nullptr : v.c_str(), path_.c_str());
}

Answer SystemDialogs::Ask(std::string_view text, std::string_view caption, Buttons buttons, Icon icon) {
  UINT style = buttons == Buttons::YesNoCancel ? MB_YESNOCANCEL : buttons == Buttons::YesNo ? MB_YESNO : MB_OK;
  style |= icon == Icon::Error      ? MB_ICONHAND
           : icon == Icon::Warning  ? MB_ICONEXCLAMATION
           : icon == Icon::Question ? MB_ICONQUESTION
                                    : MB_ICONASTERISK;
  switch (MessageBoxA(owner_, Str(text).c_str(), Str(caption).c_str(), style)) {
    case IDYES:
      return Answer::Yes;
    case IDNO:
      return Answer::No;
    case IDCANCEL:
      return Answer::Cancel;
    default:
      return Answer::Ok;
  }
}

std::optional<std::string> SystemDialogs::AskSavePath(std::string_view title, std::string_view proposedName,
                                                      std::string_view folder) {
  return FileDialog(owner_, true, title, proposedName, folder);
}

std::optional<std::string> SystemDialogs::AskOpenPath(std::string_view folder) {
  return FileDialog(owner_, false, "", "", folder);
}

std::string AbsolutePath(std::string_view path) {
  std::string name = TrimSetting(path);
  if (name.empty()) return name;
  DWORD size = GetFullPathNameA(name.c_str(), 0, nullptr, nullptr);
  if (!size) return name;
  std::vector<char> full(size + 1, '\0');
  DWORD length = GetFullPathNameA(name.c_str(), size + 1, full.data(), nullptr);
  std::string absolute = length && length <= size ? std::string(full.data(), length) : name;
  // A file named by its short form (PROGRA~1) is the same file as by its long one; documents find each other
  // by the long form. A name that does not exist yet stays as it is.
  DWORD longSize = GetLongPathNameA(absolute.c_str(), nullptr, 0);
  if (!longSize) return absolute;
  std::vector<char> longName(longSize + 1, '\0');
  DWORD longLength = GetLongPathNameA(absolute.c_str(), longName.data(), longSize + 1);
  return longLength && longLength <= longSize ? std::string(longName.data(), longLength) : absolute;
}

std::string CurrentFolder() {
  DWORD size = GetCurrentDirectoryA(0, nullptr);
  std::vector<char> folder(size + 1, '\0');
  DWORD length = GetCurrentDirectoryA(size + 1, folder.data());
  return std::string(folder.data(), length <= size ? length : 0);
}

std::string EnvironmentValue(const char* name) {
  DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
  if (!size) return {};
  std::vector<char> value(size, '\0');
  DWORD length = GetEnvironmentVariableA(name, value.data(), size);
  return std::string(value.data(), length < size ? length : 0);
}

}  // namespace quade
