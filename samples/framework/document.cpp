/*
 * Moves a document between memory and its file by running the virtual Serialize over an archive
 * that either loads or stores. The path is taken over last, so a file that cannot be opened or
 * written leaves the document's old path and title.
 */
#include "samples/framework/document.h"

#include "base/file.h"
#include "base/handle.h"

namespace framework {

bool Archive::Read(void* into, size_t count) {
  LARGE_INTEGER start;
  if (!file_ || !SetFilePointerEx(file_, {}, &start, FILE_CURRENT)) return false;
  DWORD read = 0;
  // ReadFile counts in a DWORD, so a larger count is refused before the cast. Near the end of the
  // file it succeeds with fewer bytes, hence the comparison.
  if (count <= MAXDWORD && ReadFile(file_, into, static_cast<DWORD>(count), &read, nullptr) && read == count)
    return true;
  SetFilePointerEx(file_, start, nullptr, FILE_BEGIN);
  return false;
}

bool Document::OnNewDocument() {
  path_.clear();
  return true;
}

void Document::Serialize(Archive&) {}

bool Document::OnOpenDocument(const std::string& path) {
  const base::Handle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  Archive archive = Archive::ForLoading(file.get());
  Serialize(archive);
  path_ = path;
  return true;
}

bool Document::OnSaveDocument(const std::string& path) {
  // Storing gathers the bytes in memory, so the file is not touched until Serialize has finished.
  Archive archive = Archive::ForStoring();
  Serialize(archive);
  // A document that stores nothing must not empty the file that it was opened from.
  const bool keepOldFile = archive.bytes().empty() && base::IsFile(path);
  if (!keepOldFile && !base::WriteWholeFile(path, archive.bytes())) return false;
  path_ = path;
  return true;
}

std::string Document::Title() const {
  if (path_.empty()) return "Untitled";
  // "C:\work\arm.dat" has its last separator at 7 and gives "arm.dat"; the colon serves paths such
  // as "C:arm.dat".
  const size_t folderEnd = path_.find_last_of("\\/:");
  return folderEnd == std::string::npos ? path_ : path_.substr(folderEnd + 1);
}

}  // namespace framework
