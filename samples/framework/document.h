// The data that a program shows, and the files it is kept in.

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace framework {

class View;

// The bytes of a document on their way to or from its file.
class Archive {
 public:
  static Archive ForStoring() { return Archive(true, {}); }
  static Archive ForLoading(std::string bytes) { return Archive(false, std::move(bytes)); }

  bool IsStoring() const { return storing_; }
  void Write(std::string_view bytes) { bytes_ += bytes; }
  // Reads nothing, and answers false, when fewer bytes are left.
  bool Read(void* into, size_t count);
  const std::string& bytes() const { return bytes_; }

 private:
  Archive(bool storing, std::string bytes) : storing_(storing), bytes_(std::move(bytes)) {}

  bool storing_;
  std::string bytes_;
  size_t position_ = 0;
};

class Document {
 public:
  virtual ~Document() = default;

  // Makes the document untitled. A program adds what its new documents need; false refuses the new document.
  virtual bool OnNewDocument();
  // Writes the document into the archive, or reads it from there. The framework's document holds nothing.
  virtual void Serialize(Archive& archive);

  bool OnOpenDocument(const std::string& path);
  bool OnSaveDocument(const std::string& path);

  const std::string& path() const { return path_; }
  // The file's name without its folder, or "Untitled".
  std::string Title() const;

  void AttachView(View* view) { view_ = view; }
  View* view() const { return view_; }

 private:
  std::string path_;
  View* view_ = nullptr;
};

}  // namespace framework
