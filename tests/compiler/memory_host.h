// A world for the compiler that exists only in memory, with an install folder in it.

#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>

#include "compiler/frontend/host.h"

namespace kova {

class MemoryHost final : public Host {
 public:
  static constexpr std::string_view kInstallDir = R"(C:\kova)";

  // Installs the files of the checkout's templates and include folders, and the operand table if one is given.
  explicit MemoryHost(std::string_view operandTable = {});

  // These two need the whole compiler (memory_host_compiler.cpp). Run gives the compiler's exit code.
  int Run(const std::vector<std::string>& arguments);
  // Compiles the text as prog.k, with -conoff and the options.
  int Compile(std::string_view source, std::vector<std::string> options = {});
  // The one-line reports in `console`, without the file's name: "(3): Syntax Error(7)", each ending in a line feed.
  std::string Reports() const;

  std::map<std::string, std::string> files;
  std::set<std::string> readOnly;
  std::map<std::string, std::string> variables;
  std::deque<std::string> input;
  std::function<M4Result(const std::vector<std::string>& arguments)> m4;
  std::string console;
  std::string alert;
  std::vector<std::string> optimized;             // the lines that the optimiser was given
  std::string optimizer;                          // the library that it was looked for in
  Failure failure = {0x328, "File Nonexistent"};  // of a read that fails
  std::string programPath = R"(C:\kova\bin\kova.exe)";

  void Print(std::string_view text) override { console += text; }
  std::optional<std::string> ReadLine(std::string_view prompt) override;
  void Alert(std::string_view message) override { alert = message; }
  std::optional<std::string> ReadFile(const std::string& path) override;
  Failure LastFailure() override { return lastFailure_; }
  bool WriteFile(const std::string& path, std::string_view bytes) override;
  void RemoveFile(const std::string& path) override { files.erase(path); }
  bool IsFile(const std::string& path) override { return files.contains(path); }
  bool IsFolder(const std::string& path) override;
  std::string AbsolutePath(const std::string& path) override { return path; }
  std::string Variable(const std::string& name) override { return variables[name]; }
  void SetVariable(const std::string& name, const std::string& value) override { variables[name] = value; }
  std::string ProgramPath() override { return programPath; }
  uint32_t Milliseconds() override { return 0; }
  std::string KstVersion() override { return "kst"; }
  std::string KxlVersion() override { return "kxl"; }
  M4Result RunM4(const std::vector<std::string>& arguments, const std::string&) override {
    return m4 ? m4(arguments) : M4Result();
  }
  void Optimize(const std::string& library, const std::string&, const std::vector<std::string>& lines) override {
    optimizer = library;
    optimized = lines;
  }

 private:
  Failure lastFailure_;
};

}  // namespace kova
