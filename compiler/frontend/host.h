// The compiler's one way to the world outside it.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kova {

// Paths may hold "\" on every system; a host translates them where it must.
class Host {
 public:
  struct M4Result {
    bool succeeded = false;
    std::string output;
    std::string errors;  // what m4 said on its standard error
  };

  // An error of the run-time, by its number and in its words. Number 0 is none.
  struct Failure {
    int number = 0;
    std::string name;
  };

  virtual ~Host() = default;

  virtual void Print(std::string_view text) = 0;
  // Nothing at the end of the input.
  virtual std::optional<std::string> ReadLine(std::string_view prompt) = 0;
  // Tells a user who may not be watching the console why the compiler cannot work.
  virtual void Alert(std::string_view message) = 0;

  virtual std::optional<std::string> ReadFile(const std::string& path) = 0;
  // Why the last ReadFile gave nothing; number 0 after one that succeeded.
  virtual Failure LastFailure() = 0;
  [[nodiscard]] virtual bool WriteFile(const std::string& path, std::string_view bytes) = 0;
  virtual void RemoveFile(const std::string& path) = 0;
  virtual bool IsFile(const std::string& path) = 0;
  virtual bool IsFolder(const std::string& path) = 0;
  virtual std::string AbsolutePath(const std::string& path) = 0;
  virtual bool IsOption(std::string_view argument) { return argument.starts_with('-') || argument.starts_with('/'); }

  virtual std::string Variable(const std::string& name) = 0;
  virtual void SetVariable(const std::string& name, const std::string& value) = 0;
  virtual std::string ProgramPath() = 0;
  virtual uint32_t Milliseconds() = 0;
  virtual std::string KstVersion() = 0;
  virtual std::string KxlVersion() = 0;

  // A run that does not end in its time, or writes without end, is stopped, and fails with a message in `errors`.
  virtual M4Result RunM4(const std::vector<std::string>& arguments, const std::string& folder) = 0;
  // Hands the listing to the peephole optimiser in `library`, if there is one. That path alone is tried.
  virtual void Optimize(const std::string& library, const std::string& asmPath,
                        const std::vector<std::string>& lines) = 0;
};

}  // namespace kova
