#include "kxl/paths.h"

#include <windows.h>

#include <utility>

#include "base/ascii.h"
#include "kxl/core/pathname.h"
#include "kxl/unwind_guard.h"
#include "kxl/whole_files.h"
#include "runtime/imports.h"

namespace kxl {
namespace {

std::string Normalised(std::string_view path) { return std::string(kvr::dll::KstPathString(path).view()); }

// Asks a system call that fills a buffer, again with the size that it names when the first buffer is too small.
template <typename Fill>
std::string FromSystem(Fill fill) {
  std::string buffer(MAX_PATH, '\0');
  DWORD length = fill(buffer);
  if (length >= buffer.size()) {
    buffer.assign(length + 1, '\0');
    length = fill(buffer);
    if (length >= buffer.size()) length = 0;
  }
  buffer.resize(length);
  return buffer;
}

struct Components {
  std::string dirPath, drive, dirPart, file;
  uint32_t attributes = 0;
};

Components PathComponents(std::string_view path) {
  Components parts;
  std::string normal = Normalised(path);
  if (normal.empty()) normal = CurrentDirectory();
  const size_t colon = normal.find(':');
  if (colon != normal.npos) parts.drive = normal.substr(0, colon + 1);
  parts.dirPart = colon == normal.npos ? normal : normal.substr(colon + 1);
  parts.dirPath = parts.drive + parts.dirPart;
  parts.attributes = AttributeWord(parts.dirPath);
  if (parts.dirPart.ends_with('\\')) return parts;
  if (parts.attributes & kDirectoryBit) {
    parts.dirPath += '\\';
    parts.dirPart += '\\';
    return parts;
  }
  const size_t separator = parts.dirPart.rfind('\\');
  parts.file = separator == std::string::npos ? parts.dirPart : parts.dirPart.substr(separator + 1);
  parts.dirPart.resize(separator == std::string::npos ? 0 : separator + 1);
  parts.dirPath = parts.drive + parts.dirPart;
  return parts;
}

}  // namespace

// The ANSI call refuses a full name that does not fit MAX_PATH on some systems, so that case goes through the wide
// call, in the same code page.
std::string FullPathName(const std::string& name) {
  std::string full = FromSystem(
      [&name](std::string& buffer) { return GetFullPathNameA(name.c_str(), buffer.size(), buffer.data(), nullptr); });
  if (!full.empty() || GetLastError() != ERROR_FILENAME_EXCED_RANGE) return full;
  std::wstring wide(MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, wide.data(), wide.size());
  std::wstring wideFull(GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr), L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), wideFull.size(), wideFull.data(), nullptr);
  if (length == 0 || length >= wideFull.size()) return {};
  full.assign(WideCharToMultiByte(CP_ACP, 0, wideFull.data(), length, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_ACP, 0, wideFull.data(), length, full.data(), full.size(), nullptr, nullptr);
  return full;
}

std::string CurrentDirectory() {
  return FromSystem([](std::string& buffer) { return GetCurrentDirectoryA(buffer.size(), buffer.data()); });
}

std::string_view TrimName(std::string_view name) { return base::Trim(name); }

int32_t KstChangeDirectory(std::string_view dir) {
  if (dir.empty()) return 0;
  return SetCurrentDirectoryA(Normalised(dir).c_str()) ? 0 : FailFromSystem();
}

int32_t KstSetCurrentDirectory(std::string_view dir) { return KstChangeDirectory(TrimName(dir)); }

int32_t KstGetCurrentDirectory(String& dir) {
  std::string current = CurrentDirectory();
  if (current.empty()) {
    dir = String();
    return FailFromSystem();
  }
  if (current.size() > 1 && current.ends_with('\\')) current.pop_back();
  dir = Transferred(std::move(current));
  return 0;
}

int32_t KstDecomposePathname(std::string_view path, String& dir, String& parent, String& file, String& base,
                             String& extension) {
  const Pathname parts = DecomposePathname(path);
  String made[5];
  const DestroyedOnUnwind guard(made);
  made[0] = parts.directory;
  made[1] = parts.parent;
  made[2] = parts.file;
  made[3] = parts.base;
  made[4] = parts.extension;
  dir = std::move(made[0]);
  parent = std::move(made[1]);
  file = std::move(made[2]);
  base = std::move(made[3]);
  extension = std::move(made[4]);
  return 0;
}

int32_t KstGetPathComponents(std::string_view path, String& dirPath, String& drive, String& dirPart, String& file,
                             int32_t& attributes) {
  const Components parts = PathComponents(path);
  String made[4];
  const DestroyedOnUnwind guard(parts, made);
  made[0] = std::string_view(parts.dirPath);
  made[1] = std::string_view(parts.drive);
  made[2] = std::string_view(parts.dirPart);
  made[3] = std::string_view(parts.file);
  dirPath = std::move(made[0]);
  drive = std::move(made[1]);
  dirPart = std::move(made[2]);
  file = std::move(made[3]);
  attributes = static_cast<int32_t>(parts.attributes);
  return 0;
}

int32_t KstIsAbsolutePath(std::string_view path) { return IsAbsolutePath(path) ? -1 : 0; }

int32_t KstPathToAbsolutePath(std::string_view path, String& absolute) {
  const std::string normal = Normalised(path);
  if (normal.empty()) {
    absolute = Transferred(CurrentDirectory());
    return 0;
  }
  const std::string full = FullPathName(normal);
  if (full.empty()) {
    absolute = String();
    return FailFromSystem();
  }
  const DestroyedOnUnwind guard(full, normal);
  absolute = std::string_view(full);
  return 0;
}

int32_t KstGuessFilename(std::string_view base, std::string_view name, String& guess, int32_t& attributes) {
  std::string normalBase, normalName, made, folder;
  String guessed;
  const DestroyedOnUnwind guard(normalBase, normalName, made, folder, guessed);
  normalBase = Normalised(base);
  normalName = Normalised(name);
  if (normalName.empty()) normalName = normalBase.empty() ? CurrentDirectory() : normalBase;
  if (normalName.starts_with('\\') || (normalName.size() > 1 && normalName[1] == ':')) {
    made = normalName;
  } else {
    const uint32_t baseWord = normalBase.empty() ? 0 : AttributeWord(normalBase);
    if (baseWord == 0) {
      folder = CurrentDirectory();
    } else if (baseWord & kDirectoryBit) {
      folder = normalBase;
    } else {
      folder = PathComponents(normalBase).dirPath;
    }
    // A file named without a folder lies in the current one, not at the root of its drive.
    if (folder.empty()) folder = CurrentDirectory();
    if (!folder.ends_with('\\')) folder += '\\';
    made = folder + normalName;
  }
  uint32_t word = AttributeWord(made);
  if (word == 0) {
    folder = PathComponents(made).dirPath;
    if (AttributeWord(folder) & kDirectoryBit) word = kNormalBit;
  }
  guessed = std::string_view(made);
  guess = std::move(guessed);
  attributes = static_cast<int32_t>(word);
  return 0;
}

int32_t KstGetExecutionPathArray(StringArray& dirs) {
  String value;
  std::vector<std::string_view> split;
  const DestroyedOnUnwind guard(value, split);
  for (const std::string_view name : {"PATH", "path", "Path"}) {
    if (kvr::dll::KstGetEnvironmentVariable(name, value); !value.empty()) break;
  }
  split = SplitSearchPath(value.view());
  dirs = MakeStringArray(split);
  return 0;
}

}  // namespace kxl
