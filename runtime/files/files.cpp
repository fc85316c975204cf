// See files.h. File numbers index one table that grows as it fills: 0 is never used, 1 is the console, 2 stays
// free, and files opened by name take the first free entry from 3 up.

#include "runtime/files/files.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runtime/client/unwind_guard.h"
#include "runtime/core/error_number.h"
#include "runtime/errors/error_names.h"
#include "runtime/files/path_string.h"
#include "runtime/strings/text.h"
#include "runtime/system/libraries.h"

namespace kvr {
namespace {

constexpr size_t kNameBytes = 112;
constexpr int32_t kFirstNamedFile = 3;
constexpr std::string_view kConsoleName = "CON:";
HANDLE const kConsoleHandle = INVALID_HANDLE_VALUE;

struct FileEntry {
  char name[kNameBytes];
  HANDLE handle;  // null when the entry is free
  uint32_t openCount;

  bool IsConsole() const { return handle == kConsoleHandle; }
};

struct LockRecord {
  int64_t offset;
  int64_t length;
  int64_t end;  // the last byte locked
};

// The regions locked in one file. The list is made by the first lock and lives on when it empties.
struct LockList {
  bool made = false;
  std::vector<LockRecord> records;
};

constinit std::vector<FileEntry> files;
// For each file number.
constinit std::vector<LockList> locks;

int32_t UpperBound() { return static_cast<int32_t>(files.size()) - 1; }

FileEntry ConsoleEntry() {
  FileEntry console = {{}, kConsoleHandle, 1};
  kConsoleName.copy(console.name, kConsoleName.size());
  return console;
}

void BuildTable() {
  if (!files.empty()) return;
  files.assign(16, FileEntry{});
  files[kConsoleFile] = ConsoleEntry();
}

FileEntry* EntryOf(int32_t number) {
  if (number >= 1 && number <= UpperBound() && files[number].handle) return &files[number];
  SetErrorNumber(ErrorNumber("File", "InvalidArgument"));
  return nullptr;
}

int32_t FailFromSystem() {
  SetErrorFromSystem();
  return -1;
}

struct Access {
  DWORD access;
  DWORD creation;
};

// How each open mode reaches the file; the last three open nothing.
constexpr Access kAccess[] = {
    {GENERIC_READ, OPEN_EXISTING},
    {GENERIC_WRITE, OPEN_ALWAYS},
    {GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS},
    {GENERIC_WRITE, CREATE_ALWAYS},
    {GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS},
    {0, 0},
    {0, 0},
    {0, 0},
};

int32_t FreeEntry() {
  for (int32_t number = kFirstNamedFile; number <= UpperBound(); ++number) {
    if (!files[number].handle) return number;
  }
  const int32_t first = UpperBound() + 1;
  files.resize((2 * UpperBound() | 3) + 1, FileEntry{});
  return first;
}

// The file pointer, moved by `distance` from `method`; false after a failure. Positions are whole here, so that EOF
// and INFILE$ work in files of 4 GB and more; LOF, POF and SEEK hand out the low word.
bool MovePointer(HANDLE handle, int64_t distance, DWORD method, int64_t& position) {
  LARGE_INTEGER by, moved;
  by.QuadPart = distance;
  if (!SetFilePointerEx(handle, by, &moved, method)) return false;
  position = moved.QuadPart;
  return true;
}

int32_t LowWord(int64_t position) { return static_cast<int32_t>(static_cast<uint32_t>(position)); }

// The position and the end, the pointer being left where it was.
bool PositionAndEnd(HANDLE handle, int64_t& position, int64_t& end) {
  int64_t back;
  return MovePointer(handle, 0, FILE_CURRENT, position) && MovePointer(handle, 0, FILE_END, end) &&
         MovePointer(handle, position, FILE_BEGIN, back);
}

bool Overlaps(const LockRecord& lock, int64_t offset, int64_t end) { return lock.offset <= end && offset <= lock.end; }

int32_t Refuse(int32_t error) {
  SetErrorNumber(error);
  return -1;
}

// The checks that locking and unlocking share; null when they fail.
FileEntry* LockableEntry(int32_t number, int64_t offset, int64_t length, int32_t tooHigh) {
  if (number < kFirstNamedFile) return Refuse(ErrorNumber("File", "Invalid")), nullptr;
  if (number > UpperBound()) return Refuse(tooHigh), nullptr;
  if (offset < 0 || length < 0) return Refuse(ErrorNumber("Argument", "InvalidValue")), nullptr;
  FileEntry& entry = files[number];
  if (!entry.handle || entry.IsConsole()) return Refuse(tooHigh), nullptr;
  if (locks.size() <= static_cast<size_t>(number)) locks.resize((number + 16) | 15);
  return &entry;
}

bool Unlock(HANDLE handle, const LockRecord& lock) {
  const uint64_t bytes = static_cast<uint64_t>(lock.end - lock.offset) + 1;
  return UnlockFile(handle, static_cast<DWORD>(lock.offset), static_cast<DWORD>(lock.offset >> 32),
                    static_cast<DWORD>(bytes), static_cast<DWORD>(bytes >> 32));
}

int32_t CloseEntry(int32_t number) {
  FileEntry& entry = files[number];
  // Each OPEN of "CON:" is undone by one CLOSE, so that a program or a library function that opens the console as a
  // file and closes it again leaves PRINT its standard output.
  if (entry.IsConsole() && --entry.openCount > 0) return 0;
  if (static_cast<size_t>(number) < locks.size()) {
    for (const LockRecord& lock : locks[number].records) Unlock(entry.handle, lock);
    locks[number].records.clear();
  }
  if (!entry.IsConsole() && !CloseHandle(entry.handle)) return FailFromSystem();
  entry = {};
  return 0;
}

}  // namespace

int32_t KrtOpen(std::string_view name, int32_t mode) {
  BuildTable();
  // Only controls and blanks are trimmed: a byte from 128 up may begin or end a real name.
  name = TrimmedSpaces(name);
  if (name == kConsoleName) {
    for (int32_t number = 1; number <= UpperBound(); ++number) {
      if (files[number].handle && std::string_view(files[number].name) == kConsoleName) {
        ++files[number].openCount;
        return number;
      }
    }
    files[kConsoleFile] = ConsoleEntry();
    return kConsoleFile;
  }
  const std::string path = NormalPath(name, EnvironmentVariable);
  const Access access = kAccess[mode & 7];
  const DWORD creation = (mode & 7) == 1 && path == "CON" ? OPEN_EXISTING : access.creation;
  const DWORD sharing = mode >> 4 & 3;
  HANDLE const handle = access.access == 0 ? INVALID_HANDLE_VALUE
                                           : CreateFileA(path.c_str(), access.access, sharing, nullptr, creation,
                                                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    if (access.access == 0) SetLastError(ERROR_INVALID_PARAMETER);
    return FailFromSystem();
  }
  const int32_t number = FreeEntry();
  FileEntry& entry = files[number];
  entry = {{}, handle, 1};
  path.copy(entry.name, std::min(path.size(), kNameBytes));
  return number;
}

int32_t KrtClose(int32_t number) {
  if (files.empty()) return number == -1 ? 0 : Refuse(ErrorNumber("File", "InvalidArgument"));
  SetErrorNumber(0);
  if (number != -1) return EntryOf(number) ? CloseEntry(number) : 0;
  // Closing everything leaves the console open, so that PRINT still reaches standard output.
  int32_t result = 0;
  for (int32_t each = kConsoleFile + 1; each <= UpperBound(); ++each) {
    if (files[each].handle && CloseEntry(each) != 0) result = -1;
  }
  return result;
}

int32_t KrtWriteFile(int32_t number, uint32_t buffer, uint32_t count, uint32_t countAddress, uint32_t overlapped) {
  BuildTable();
  if (count == 0) return -1;
  const FileEntry* const entry = EntryOf(number);
  if (!entry) return 0;
  HANDLE const handle = entry->IsConsole() ? GetStdHandle(STD_OUTPUT_HANDLE) : entry->handle;
  DWORD written = 0;
  const bool wrote = handle && handle != INVALID_HANDLE_VALUE &&
                     WriteFile(handle, reinterpret_cast<const void*>(buffer), count, &written,
                               reinterpret_cast<OVERLAPPED*>(overlapped));
  if (countAddress) *reinterpret_cast<uint32_t*>(countAddress) = written;
  return wrote ? 0 : FailFromSystem();
}

int32_t KrtReadFile(int32_t number, uint32_t buffer, uint32_t count, uint32_t countAddress, uint32_t overlapped) {
  if (count == 0) return -1;
  const FileEntry* const entry = EntryOf(number);
  if (!entry) return 0;
  if (entry->IsConsole()) return 0;
  DWORD read = 0;
  const bool done =
      ReadFile(entry->handle, reinterpret_cast<void*>(buffer), count, &read, reinterpret_cast<OVERLAPPED*>(overlapped));
  if (countAddress) *reinterpret_cast<uint32_t*>(countAddress) = read;
  return done ? 0 : FailFromSystem();
}

int32_t WriteBytes(int32_t number, const void* bytes, uint32_t count) {
  uint32_t written;
  return KrtWriteFile(number, reinterpret_cast<uint32_t>(bytes), count, reinterpret_cast<uint32_t>(&written), 0);
}

int32_t KrtEof(int32_t number) {
  const FileEntry* const entry = EntryOf(number);
  if (!entry || entry->IsConsole()) return -1;
  int64_t position, end;
  if (!PositionAndEnd(entry->handle, position, end)) return FailFromSystem();
  return position >= end ? -1 : 0;
}

int32_t KrtLof(int32_t number) {
  const FileEntry* const entry = EntryOf(number);
  if (!entry || entry->IsConsole()) return -1;
  int64_t position, end;
  if (!PositionAndEnd(entry->handle, position, end)) return FailFromSystem();
  return LowWord(end);
}

int32_t KrtPof(int32_t number) {
  const FileEntry* const entry = EntryOf(number);
  if (!entry || entry->IsConsole()) return -1;
  int64_t position;
  if (!MovePointer(entry->handle, 0, FILE_CURRENT, position)) return FailFromSystem();
  return LowWord(position);
}

int32_t KrtSeek(int32_t number, int32_t position) {
  const FileEntry* const entry = EntryOf(number);
  if (!entry || entry->IsConsole()) return -1;
  int64_t moved;
  if (!MovePointer(entry->handle, position, FILE_BEGIN, moved)) return FailFromSystem();
  return LowWord(moved);
}

// One line: the bytes before the next line feed, less a carriage return before it. The pointer is left after the
// line feed, so the bytes read beyond it are read again by the next call.
String KrtInfile(int32_t number) {
  const FileEntry* const entry = EntryOf(number);
  if (!entry || entry->IsConsole()) return {};
  int64_t start;
  if (!MovePointer(entry->handle, 0, FILE_CURRENT, start)) return FailFromSystem(), String();
  constexpr DWORD kStep = 86;
  std::string line;
  size_t consumed = 0;
  for (;;) {
    char block[kStep];
    DWORD read = 0;
    if (!ReadFile(entry->handle, block, kStep, &read, nullptr)) {
      if (line.empty()) {
        int64_t position, end;
        const bool atEnd = PositionAndEnd(entry->handle, position, end) && position >= end;
        SetErrorNumber(atEnd ? ErrorNumber("File", "Exhausted") : 0x0022);
      } else {
        SetErrorFromSystem();
      }
      return {};
    }
    if (read == 0) {
      consumed = line.size();
      break;
    }
    const char* const feed = std::find(block, block + read, '\n');
    line.append(block, feed - block);
    if (feed != block + read) {
      consumed = line.size() + 1;
      if (line.ends_with('\r')) line.pop_back();
      break;
    }
  }
  // When there is no room for the line, the pointer goes back to where the line starts, so that it is not lost.
  int64_t after;
  auto rewind = [&] {
    MovePointer(entry->handle, start, FILE_BEGIN, after);
    std::destroy_at(&line);
  };
  const UnwindGuard guard(rewind);
  String result(line);
  if (!MovePointer(entry->handle, start + static_cast<int64_t>(consumed), FILE_BEGIN, after)) SetErrorFromSystem();
  return result;
}

// One line from standard input, read a byte at a time so that input redirected from a file loses nothing.
String KrtInline(std::string_view prompt) {
  if (!prompt.empty() && WriteBytes(kConsoleFile, prompt.data(), prompt.size()) != 0) return {};
  HANDLE const input = GetStdHandle(STD_INPUT_HANDLE);
  if (!input || input == INVALID_HANDLE_VALUE) return {};
  DWORD mode;
  if (GetConsoleMode(input, &mode)) FlushConsoleInputBuffer(input);
  std::string line;
  for (;;) {
    char c;
    DWORD read = 0;
    if (!ReadFile(input, &c, 1, &read, nullptr) || read == 0) {
      if (line.empty()) return {};
      break;
    }
    if (c == '\n') break;
    line += c;
  }
  if (line.ends_with('\r')) line.pop_back();
  const DestroyedOnUnwind guard(line);
  return String(line);
}

int32_t KstLockFileSection(int32_t number, int32_t, int64_t offset, int64_t length) {
  BuildTable();
  FileEntry* const entry = LockableEntry(number, offset, length, ErrorNumber("File", "Invalid"));
  if (!entry) return -1;
  // A range that would run past the largest offset stops there, as one of length 0 does.
  const int64_t end = length == 0 || length - 1 > INT64_MAX - offset ? INT64_MAX : offset + length - 1;
  locks[number].made = true;
  std::vector<LockRecord>& held = locks[number].records;
  if (std::ranges::any_of(held, [&](const LockRecord& lock) { return Overlaps(lock, offset, end); })) {
    return Refuse(ErrorNumber("Argument", "InvalidRequest"));
  }
  const uint64_t bytes = static_cast<uint64_t>(end - offset) + 1;
  if (!LockFile(entry->handle, static_cast<DWORD>(offset), static_cast<DWORD>(offset >> 32), static_cast<DWORD>(bytes),
                static_cast<DWORD>(bytes >> 32))) {
    return FailFromSystem();
  }
  held.push_back({offset, length, end});
  return 0;
}

int32_t KstUnlockFileSection(int32_t number, int32_t, int64_t offset, int64_t length) {
  BuildTable();
  FileEntry* const entry = LockableEntry(number, offset, length, ErrorNumber("File", "Nonexistent"));
  if (!entry) return -1;
  if (!locks[number].made) return Refuse(ErrorNumber("Function", "InvalidArgument"));
  std::vector<LockRecord>& held = locks[number].records;
  const auto lock = std::ranges::find_if(
      held, [&](const LockRecord& each) { return each.offset == offset && each.length == length; });
  if (lock == held.end()) return Refuse(ErrorNumber("Argument", "InvalidRequest"));
  if (!Unlock(entry->handle, *lock)) return FailFromSystem();
  held.erase(lock);
  return 0;
}

int32_t KstFileToSystemFile(int32_t number, uint32_t& handle) {
  handle = number >= 1 && number <= UpperBound() ? reinterpret_cast<uint32_t>(files[number].handle) : 0;
  return 0;
}

// The library's file functions pass every name through here, so the text is freed also when the string's
// allocation raises.
String KstPathString(std::string_view path) {
  const std::string normal = NormalPath(path, EnvironmentVariable);
  const DestroyedOnUnwind guard(normal);
  return String(normal);
}

}  // namespace kvr
