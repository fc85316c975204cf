// Numbered files: the process-wide file table behind OPEN, CLOSE, READ, WRITE, PRINT and the file intrinsics, its
// region locks, and the normal form of file names.

#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/client/string.h"

namespace kvr {

// Entry 1 is the console, whose writes go to the standard output of the moment.
inline constexpr int32_t kConsoleFile = 1;

int32_t KrtOpen(std::string_view name, int32_t mode);
int32_t KrtClose(int32_t number);
int32_t KrtReadFile(int32_t number, uint32_t buffer, uint32_t count, uint32_t countAddress, uint32_t overlapped);
int32_t KrtWriteFile(int32_t number, uint32_t buffer, uint32_t count, uint32_t countAddress, uint32_t overlapped);
int32_t KrtEof(int32_t number);
int32_t KrtLof(int32_t number);
int32_t KrtPof(int32_t number);
int32_t KrtSeek(int32_t number, int32_t position);
String KrtInfile(int32_t number);
String KrtInline(std::string_view prompt);
int32_t KstLockFileSection(int32_t number, int32_t unused, int64_t offset, int64_t length);
int32_t KstUnlockFileSection(int32_t number, int32_t unused, int64_t offset, int64_t length);
int32_t KstFileToSystemFile(int32_t number, uint32_t& handle);
String KstPathString(std::string_view path);

// The write of KrtWriteFile, for callers that hold the bytes themselves. 0, or -1 after a failure.
int32_t WriteBytes(int32_t number, const void* bytes, uint32_t count);

}  // namespace kvr
