// The disk as the system offers it.

#include "editor/files/system_files.h"

#include <vector>

#include "editor/options/settings.h"

namespace quade {
namespace {

std::string Str(std::string_view text) { return std::string(text); }

}  // namespace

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
  const size_t slash = target.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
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
