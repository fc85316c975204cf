#include "samples/framework/document.h"

#include <cstring>

#include "base/file.h"

namespace framework {

bool Archive::Read(void* into, size_t count) {
  if (bytes_.size() - position_ < count) return false;
  std::memcpy(into, bytes_.data() + position_, count);
  position_ += count;
  return true;
}

bool Document::OnNewDocument() {
  path_.clear();
  return true;
}

void Document::Serialize(Archive&) {}

bool Document::OnOpenDocument(const std::string& path) {
  std::optional<std::string> bytes = base::ReadWholeFile(path);
  if (!bytes) return false;
  Archive archive = Archive::ForLoading(std::move(*bytes));
  Serialize(archive);
  path_ = path;
  return true;
}

bool Document::OnSaveDocument(const std::string& path) {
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
  const size_t folderEnd = path_.find_last_of("\\/:");
  return folderEnd == std::string::npos ? path_ : path_.substr(folderEnd + 1);
}

}  // namespace framework
