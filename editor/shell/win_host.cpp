// Message boxes, the common file dialogs, the disk and the profile file, as the system offers them.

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

int SystemFiles::Read(std::string_view path, std::string& bytes) {
  HANDLE file = CreateFileA(Str(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
  int error = 0;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) {
    error = static_cast<int>(GetLastError());
  } else if (size.QuadPart > 0x40000000) {
    error = ERROR_NOT_ENOUGH_MEMORY;
  } else {
    bytes.assign(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
      error = static_cast<int>(GetLastError());
    else if (read != bytes.size())
      error = ERROR_HANDLE_EOF;
  }
  CloseHandle(file);
  if (error) bytes.clear();
  return error;
}

int SystemFiles::Replace(std::string_view path, std::string_view bytes) {
  std::string target(path);
  DWORD attributes = GetFileAttributesA(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return ERROR_ACCESS_DENIED;
  std::string folder = FolderOf(target);
  std::vector<char> temporary(MAX_PATH + 1, '\0');
  if (!GetTempFileNameA(folder.empty() ? "." : folder.c_str(), "qd", 0, temporary.data()))
    return static_cast<int>(GetLastError());
  HANDLE file = CreateFileA(temporary.data(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  int error = 0;
  if (file == INVALID_HANDLE_VALUE) {
    error = static_cast<int>(GetLastError());
  } else {
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
      error = static_cast<int>(GetLastError());
    else if (written != bytes.size())
      error = ERROR_DISK_FULL;
    if (!FlushFileBuffers(file) && !error) error = static_cast<int>(GetLastError());
    if (!CloseHandle(file) && !error) error = static_cast<int>(GetLastError());
  }
  if (!error && attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesA(temporary.data(), attributes);
  if (!error && !MoveFileExA(temporary.data(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = static_cast<int>(GetLastError());
  if (error) DeleteFileA(temporary.data());
  return error;
}

bool SystemFiles::Exists(std::string_view path) {
  return !path.empty() && GetFileAttributesA(Str(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

int SystemFiles::Copy(std::string_view from, std::string_view to) {
  return CopyFileA(Str(from).c_str(), Str(to).c_str(), FALSE) ? 0 : static_cast<int>(GetLastError());
}

int SystemFiles::Rename(std::string_view from, std::string_view to) {
  return MoveFileA(Str(from).c_str(), Str(to).c_str()) ? 0 : static_cast<int>(GetLastError());
}

int SystemFiles::Remove(std::string_view path) {
  return DeleteFileA(Str(path).c_str()) ? 0 : static_cast<int>(GetLastError());
}

uint64_t SystemFiles::Stamp(std::string_view path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (path.empty() || !GetFileAttributesExA(Str(path).c_str(), GetFileExInfoStandard, &data)) return 0;
  return (uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
}

std::string SystemFiles::ErrorText(int error) { return quade::ErrorText(static_cast<DWORD>(error)); }

std::string AbsolutePath(std::string_view path) {
  std::string name = TrimSetting(path);
  if (name.empty()) return name;
  DWORD size = GetFullPathNameA(name.c_str(), 0, nullptr, nullptr);
  if (!size) return name;
  std::vector<char> full(size + 1, '\0');
  DWORD length = GetFullPathNameA(name.c_str(), size + 1, full.data(), nullptr);
  return length && length <= size ? std::string(full.data(), length) : name;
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

std::string ErrorText(DWORD error) {
  char* text = nullptr;
  DWORD length =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length ? TrimSetting(std::string_view(text, length)) : "error " + std::to_string(error);
  if (text) LocalFree(text);
  return message;
}

}  // namespace quade
