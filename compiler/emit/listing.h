// The text of the .asm file while it is being made.

#pragma once

#include <string>
#include <vector>

#include "compiler/frontend/host.h"
#include "compiler/frontend/text.h"

namespace kova {

class Listing {
 public:
  // Writes one line, made of the pieces that Text() takes.
  template <typename... Pieces>
  void EmitAsm(const Pieces&... pieces) {
    Append(*target_, pieces...);
    EndLine();
  }

  // A function's entry code is known only at its end, but must come first. So its body is held back, the entry code
  // is written ahead of it, and then the body is released.
  void HoldBody();
  void WriteAheadOfBody();
  void ReleaseBody();

  // For the interactive mode: from now on each line goes to the console at once, held back or not.
  void ForceDirect(Host& console) { console_ = &console; }
  // For the optimiser: from now on each line is also kept by itself.
  void KeepLines() { asmLines_.emplace_back(); }
  // Room for the whole listing, so that it is not copied as it grows. Memory that is never written costs nothing.
  void Reserve(size_t bytes) { text_.reserve(bytes); }

  const std::string& text() const { return text_; }
  const std::vector<std::string>& asmLines() const { return asmLines_; }

 protected:
  Listing() = default;
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

  std::string& target() { return *target_; }
  void EndLine() {
    if (console_ || !asmLines_.empty()) return EndWatchedLine();
    *target_ += "\r\n";
  }

 private:
  void EndWatchedLine();
  void Retarget(std::string& target);

  std::string text_;
  std::string body_;
  std::string* target_ = &text_;
  size_t lineStart_ = 0;  // in *target_, kept only while lines are watched

  Host* console_ = nullptr;
  std::vector<std::string> asmLines_;  // the optimiser wants element 0 empty
  std::vector<std::string> bodyLines_;
};

}  // namespace kova
