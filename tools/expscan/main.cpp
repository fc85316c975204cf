// expscan DLL...: writes a module-definition file for each DLL from its export table, in the current folder.

#include <windows.h>

#include <cstdio>
#include <span>
#include <string>

#include "base/file.h"
#include "tools/expscan/export_table.h"

namespace {

// A read-only view of a whole file, open for the object's life.
class MappedFile {
 public:
  enum class Status { Mapped, NotOpen, MappingFailed, ViewFailed };

  explicit MappedFile(const std::string& path) {
    file_ = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
    if (file_ == INVALID_HANDLE_VALUE) return;
    size_ = GetFileSize(file_, nullptr);
    // An empty file cannot be mapped, and holds no image either.
    mapping_ = size_ == 0 || size_ == INVALID_FILE_SIZE
                   ? nullptr
                   : CreateFileMappingA(file_, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!mapping_) {
      status_ = Status::MappingFailed;
      return;
    }
    view_ = static_cast<const uint8_t*>(MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0));
    status_ = view_ ? Status::Mapped : Status::ViewFailed;
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile() {
    if (view_) UnmapViewOfFile(view_);
    if (mapping_) CloseHandle(mapping_);
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }

  Status status() const { return status_; }
  std::span<const uint8_t> bytes() const { return {view_, view_ ? size_ : 0}; }

 private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
  HANDLE mapping_ = nullptr;
  const uint8_t* view_ = nullptr;
  DWORD size_ = 0;
  Status status_ = Status::NotOpen;
};

// True when the file was written.
bool WriteDefForDll(const std::string& path) {
  const std::string output = expscan::DefinitionFileName(path);
  const MappedFile dll(path);
  if (dll.status() != MappedFile::Status::Mapped) {
    printf("'%s': failed to open as MMF\n", path.c_str());
    return false;
  }
  const expscan::Scan scan = expscan::ReadExportTable(dll.bytes());
  if (scan.fault) {
    printf("%s\n", expscan::FaultMessage(*scan.fault, path).c_str());
    return false;
  }
  for (const std::string& note : scan.table.notes) printf("%s\n", note.c_str());
  if (!base::WriteWholeFile(output, expscan::DefinitionText(scan.table))) {
    printf("'%s': cannot open output file\n", output.c_str());
    return false;
  }
  printf("'%s' created. Run \"LIB /DEF:%s\" to generate an implib.\n", output.c_str(), output.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    printf("usage: expscan file1.dll [file2.dll ...]\n");
    return 1;
  }
  // Every file is handled, and any that fails makes the whole run fail.
  bool allWritten = true;
  for (int index = 1; index < argc; ++index) allWritten = WriteDefForDll(argv[index]) && allWritten;
  return allWritten ? 0 : 1;
}
