// The data that a program shows, and the files it is kept in.

#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace framework {

class View;

// The bytes of a document on their way to its file, or read from its file as the document asks for them, so that
// opening a file costs no more than what the document takes from it, however large the file is.
class Archive {
 public:
  static Archive ForStoring() { return Archive(nullptr); }
  // The caller keeps the file open while the archive is in use.
  static Archive ForLoading(HANDLE file) { return Archive(file); }

  bool IsStoring() const { return file_ == nullptr; }
  void Write(std::string_view bytes) { bytes_ += bytes; }
  // Answers false, and leaves the file where it was, when fewer bytes are left.
  bool Read(void* into, size_t count);
  const std::string& bytes() const { return bytes_; }

 private:
  explicit Archive(HANDLE file) : file_(file) {}

  HANDLE file_;
  std::string bytes_;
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
