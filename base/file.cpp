#include "base/file.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace base {
namespace {

bool RenameOver(const std::string& from, const std::string& to) {
#ifdef _WIN32
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

enum class Entry { None, File, Folder };

Entry EntryAt(const std::string& path) {
#ifdef _WIN32
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Entry::None;
  return attributes & FILE_ATTRIBUTE_DIRECTORY ? Entry::Folder : Entry::File;
#else
  struct stat status;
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
  const std::string temporary = path + ".~" + std::to_string(getpid());
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  // The flush is checked on its own: Wine's C library answers success from a close whose last flush found the
  // disk full.
  const bool written = (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) &&
                       std::fflush(file) == 0 && !std::ferror(file);
  if (std::fclose(file) == 0 && written && RenameOver(temporary, path)) return true;
  std::remove(temporary.c_str());
  return false;
}

bool IsFile(const std::string& path) { return EntryAt(path) == Entry::File; }
bool IsFolder(const std::string& path) { return EntryAt(path) == Entry::Folder; }

}  // namespace base
