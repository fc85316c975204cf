// The two narrow doors through which the shell reaches the user and the disk. The editor passes the system's
// message boxes, file dialogs and files; tests pass a script of answers and a disk in memory, with failures.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quade {

enum class Answer { Ok, Yes, No, Cancel };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Icon { Error, Warning, Information, Question };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual Answer Ask(std::string_view text, std::string_view caption, Buttons buttons, Icon icon) = 0;
  // The full path the user chose, or nothing after Cancel.
  virtual std::optional<std::string> AskSavePath(std::string_view title, std::string_view proposedName,
                                                 std::string_view folder) = 0;
  virtual std::optional<std::string> AskOpenPath(std::string_view folder) = 0;
};

// Failures are the system's error numbers; 0 is success.
class Files {
 public:
  virtual ~Files() = default;
  // The whole file, read once and checked against its length.
  virtual int Read(std::string_view path, std::string& bytes) = 0;
  // Writes a temporary file beside the target and then puts it in the target's place, keeping the target's
  // attributes; a read-only target fails. On failure the old file is as it was.
  virtual int Replace(std::string_view path, std::string_view bytes) = 0;
  virtual bool Exists(std::string_view path) = 0;
  virtual int Copy(std::string_view from, std::string_view to) = 0;
  virtual int Rename(std::string_view from, std::string_view to) = 0;
  virtual int Remove(std::string_view path) = 0;
  // The full last-write time, or 0 when the file is not there.
  virtual uint64_t Stamp(std::string_view path) = 0;
  // The system's own words for one of its error numbers, for a message to the user.
  virtual std::string ErrorText(int error) = 0;
};

}  // namespace quade
