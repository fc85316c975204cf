#include "kxl/whole_files.h"

#include <windows.h>

#include "base/ascii.h"
#include "kxl/core/lines.h"
#include "kxl/unwind_guard.h"
#include "runtime/imports.h"

namespace kxl {
namespace {

enum class OpenMode : int32_t { ReadExisting = 0, Write = 3 };

// The run-time's numbers below this one are the console's.
constexpr int32_t kFirstNamedFile = 3;

int32_t Open(std::string_view name, OpenMode mode) { return kvr::dll::KrtOpen(name, static_cast<int32_t>(mode)); }

uint32_t AddressOf(const void* pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }

// Moves bytes through a numbered file. A transfer short of the count is a failure too; the run-time has then set
// the error number, or it is set here from the system's last error.
template <typename Transfer>
bool TransferAll(const Transfer& transfer, int32_t number, const void* bytes, uint32_t count) {
  uint32_t done = 0;
  if (transfer(number, AddressOf(bytes), count, AddressOf(&done), 0) != 0) return false;
  if (done == count) return true;
  if (kvr::CurrentError() == 0) FailFromSystem(ERROR_HANDLE_EOF);
  return false;
}

// Closing clears the error number, so the cause of an earlier failure is set again afterwards.
int32_t CloseAfter(int32_t number, bool succeeded) {
  const int32_t cause = kvr::CurrentError();
  const int32_t closed = kvr::dll::KrtClose(number);
  if (!succeeded) return kvr::Fail(cause);
  return closed == 0 ? 0 : -1;
}

// LOF gives the low word of a length, so a file of 2 GB and more is told by the system's own length.
bool FitsAString(int32_t number) {
  uint32_t handle = 0;
  kvr::dll::KstFileToSystemFile(number, handle);
  LARGE_INTEGER size;
  return !GetFileSizeEx(reinterpret_cast<HANDLE>(handle), &size) || size.QuadPart <= INT32_MAX;
}

int32_t SaveJoined(std::string_view file, const StringArray& lines, std::string_view lineBreak) {
  if (file.empty() || lines.empty()) return -1;
  return SaveBytes(file, StringArrayToString(Views(lines), lineBreak));
}

}  // namespace

uint32_t AttributeWord(std::string_view normalisedName) {
  const DWORD system = GetFileAttributesA(std::string(normalisedName).c_str());
  if (system == INVALID_FILE_ATTRIBUTES) {
    FailFromSystem();
    return 0;
  }
  // Bits outside the mask alone would make an existing file look missing.
  uint32_t word = system & kAttributeMask;
  if (word == 0) word = kNormalBit;
  const size_t dot = normalisedName.rfind('.');
  if (dot != normalisedName.npos) {
    const std::string extension = base::ToLower(normalisedName.substr(dot));
    if (extension == ".com" || extension == ".exe") word |= kExecutableMark;
  }
  return word;
}

bool MatchFileAttributes(uint32_t word, uint32_t filter) {
  if (word == 0) return false;
  if (filter & kDirectoryBit) return word & kDirectoryBit;
  if (filter == 0) return !(word & kDirectoryBit);
  return word & filter;
}

int32_t LoadBytes(std::string_view file, String& text) {
  kvr::ExchangeError(0);
  String loaded;
  const uint32_t word = AttributeWord(kvr::dll::KstPathString(file).view());
  int32_t result = 0;
  if (word == 0) {
    result = Fail(Error::FileNonexistent);
  } else if (word & kDirectoryBit) {
    result = Fail(Error::FileInvalidName);
  } else if (const int32_t number = Open(file, OpenMode::ReadExisting); number < 0) {
    result = -1;
  } else if (!FitsAString(number)) {
    kvr::dll::KrtClose(number);
    result = FailFromSystem(ERROR_FILE_TOO_LARGE);
  } else {
    const int32_t length = kvr::dll::KrtLof(number);
    bool read = length >= 0;
    if (length > 0) {
      loaded = String::Zeroed(length);
      read = TransferAll(kvr::dll::KrtReadFile, number, loaded.data(), length);
    }
    result = CloseAfter(number, read);
    if (result != 0) loaded = String();
  }
  text = std::move(loaded);
  return result;
}

int32_t SaveBytes(std::string_view file, std::string_view bytes, bool namedOnly) {
  kvr::ExchangeError(0);
  const int32_t number = Open(file, OpenMode::Write);
  if (number < 0 || kvr::CurrentError() != 0) return -1;
  // Closing the console undoes only this open of it, so PRINT keeps its output.
  if (namedOnly && number < kFirstNamedFile) {
    kvr::dll::KrtClose(number);
    return -1;
  }
  const bool wrote = bytes.empty() || TransferAll(kvr::dll::KrtWriteFile, number, bytes.data(), bytes.size());
  return CloseAfter(number, wrote);
}

int32_t KstLoadString(std::string_view file, String& text) { return LoadBytes(file, text); }

int32_t KstSaveString(std::string_view file, std::string_view text) {
  if (text.empty() || file.empty()) return -1;
  return SaveBytes(file, text);
}

int32_t KstLoadStringArray(std::string_view file, StringArray& lines) {
  String text;
  std::vector<std::string_view> split;
  StringArray made;
  const DestroyedOnUnwind guard(text, split, made);
  const int32_t result = LoadBytes(file, text);
  split = StringToStringArray(text.view());
  made = MakeStringArray(split);
  lines = std::move(made);
  return result;
}

int32_t KstSaveStringArray(std::string_view file, const StringArray& lines) { return SaveJoined(file, lines, "\n"); }

int32_t KstSaveStringArrayCRLF(std::string_view file, const StringArray& lines) {
  return SaveJoined(file, lines, "\r\n");
}

int32_t KstBinRead(int32_t fileNumber, int32_t address, int32_t bytes) {
  uint32_t done = 0;
  const int32_t failed = kvr::dll::KrtReadFile(fileNumber, address, bytes, AddressOf(&done), 0);
  return failed ? -1 : static_cast<int32_t>(done);
}

int32_t KstBinWrite(int32_t fileNumber, int32_t address, int32_t bytes) {
  uint32_t done = 0;
  const int32_t failed = kvr::dll::KrtWriteFile(fileNumber, address, bytes, AddressOf(&done), 0);
  return failed ? -1 : static_cast<int32_t>(done);
}

int32_t KstReadString(int32_t fileNumber, String& text) {
  text = String();
  int32_t count = 0;
  if (!TransferAll(kvr::dll::KrtReadFile, fileNumber, &count, sizeof count)) return -1;
  if (count == 0) return 0;
  // The count comes from the file, so it is believed only as far as the file goes on.
  const int32_t rest = kvr::dll::KrtLof(fileNumber) - kvr::dll::KrtPof(fileNumber);
  if (count < 0 || count > rest) return -1;
  text = String::Zeroed(count);
  return TransferAll(kvr::dll::KrtReadFile, fileNumber, text.data(), count) ? 0 : -1;
}

int32_t KstWriteString(int32_t fileNumber, std::string_view text) {
  const auto count = static_cast<int32_t>(text.size());
  if (!TransferAll(kvr::dll::KrtWriteFile, fileNumber, &count, sizeof count)) return -1;
  if (count == 0) return 0;
  return TransferAll(kvr::dll::KrtWriteFile, fileNumber, text.data(), count) ? 0 : -1;
}

int32_t KstGetFileAttributes(std::string_view name, int32_t& attributes) {
  attributes = 0;
  if (name.empty()) return Fail(Error::ArgumentEmpty);
  const uint32_t word = AttributeWord(kvr::dll::KstPathString(name).view());
  if (word == 0) return -1;
  attributes = static_cast<int32_t>(word);
  return static_cast<int32_t>(word & 0xA1);
}

int32_t KstFileExists(std::string_view file) {
  if (file.empty()) return -1;
  const int32_t number = Open(file, OpenMode::ReadExisting);
  if (number == -1) return -1;
  kvr::dll::KrtClose(number);
  return 0;
}

}  // namespace kxl
