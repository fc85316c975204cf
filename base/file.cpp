/*
 * Reads and writes whole files, and tells files from folders. A write goes to a new file beside
 * the target, which takes the target's name only once all bytes are written and the file has
 * closed without error. The reader collects the bytes in a growing buffer and gives none of them
 * back after a read error.
 */
#include "base/file.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace base {
namespace {

bool RenameOver(const std::string& from, const std::string& to) {
#ifdef _WIN32
  // Without the flag the call fails when the target exists; the POSIX rename replaces it anyway.
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// Written by the system's own calls: under Wine the C library's fwrite and fclose both report success on a full
// disk, where WriteFile fails.
class NewFile {
 public:
  static std::optional<NewFile> Create(const std::string& path) {
#ifdef _WIN32
    const HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
#else
    const int handle = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (handle < 0) return std::nullopt;
#endif
    return NewFile(handle);
  }

  // Writes a first part of the bytes and gives its length, which is 0 on failure.
  size_t Write(std::string_view bytes) const {
    // The cap keeps the length within a DWORD on Windows.
    constexpr size_t kMostAtOnce = 1 << 20;
#ifdef _WIN32
    DWORD count = 0;
    const bool wrote = WriteFile(handle_, bytes.data(), std::min(bytes.size(), kMostAtOnce), &count, nullptr);
#else
    const ssize_t count = write(handle_, bytes.data(), std::min(bytes.size(), kMostAtOnce));
    const bool wrote = count >= 0;
#endif
    return wrote ? count : 0;
  }

  bool Close() const {
#ifdef _WIN32
    return CloseHandle(handle_);
#else
    return close(handle_) == 0;
#endif
  }

 private:
#ifdef _WIN32
  using Native = HANDLE;
#else
  using Native = int;
#endif
  explicit NewFile(Native handle) : handle_(handle) {}
  // No destructor closes this and copies share it, so whoever creates the file must call Close
  // exactly once.
  Native handle_;
};

enum class Entry { None, File, Folder };

Entry EntryAt(const std::string& path) {
#ifdef _WIN32
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Entry::None;
  return attributes & FILE_ATTRIBUTE_DIRECTORY ? Entry::Folder : Entry::File;
#else
  struct stat status;
  // stat follows symbolic links, so a link to a folder is a Folder and a dangling one is None.
  if (stat(path.c_str(), &status) != 0) return Entry::None;
  return S_ISDIR(status.st_mode) ? Entry::Folder : Entry::File;
#endif
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  // The size is only a first guess, and the byte beyond it lets the first read meet the end.
  struct stat status;
  std::string bytes(fstat(fileno(file), &status) == 0 && status.st_size > 0 ? status.st_size + 1 : 4096, '\0');
  size_t length = 0;
  // A full buffer may mean more to come, so it doubles; a short read is the end or an error. A
  // file of 10 bytes gets a buffer of 11 and ends on the first read.
  while ((length += std::fread(&bytes[length], 1, bytes.size() - length, file)) == bytes.size()) {
    bytes.resize(2 * length);
  }
  const bool failed = std::ferror(file);
  std::fclose(file);
  if (failed) return std::nullopt;
  bytes.resize(length);
  return bytes;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  // The name stays in the target's folder, so the rename need not cross volumes: "a.txt" in
  // process 42 is written as "a.txt.~42".
  const std::string temporary = path + ".~" + std::to_string(getpid());
  const std::optional<NewFile> file = NewFile::Create(temporary);
  if (!file) return false;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const size_t count = file->Write(rest);
    if (count == 0) break;
    rest.remove_prefix(count);
  }
  // Close stands first so that it runs even after a failed write, and before the rename, which
  // Windows refuses while this handle is open.
  if (file->Close() && rest.empty() && RenameOver(temporary, path)) return true;
  std::remove(temporary.c_str());
  return false;
}

bool IsFile(const std::string& path) { return EntryAt(path) == Entry::File; }
bool IsFolder(const std::string& path) { return EntryAt(path) == Entry::Folder; }

}  // namespace base
