// Files and child processes for tests.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace test {

// The full path, in this system's form, of a file of the checkout given as "tests/x/y.k".
std::string SourcePath(std::string_view relative);

#ifdef _WIN32
// The full path of a file of the install folder that KVRDIR names, given as "bin\\kova.exe"; the folder itself for
// an empty name. Fails the test when KVRDIR is not set.
std::string InstallPath(std::string_view relative);
#endif

struct Outcome {
  uint32_t exitCode;
  std::string output;  // standard output and standard error together
};

// An empty folder under build/, with a blank in its name. It is removed unless the test has failed.
class Scratch {
 public:
  Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch();

  const std::string& folder() const { return folder_; }
  std::string Path(std::string_view name) const;
  bool Has(std::string_view name) const;

  // Makes the folders that `name` needs, and gives the file's full path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // Fails the test when there is no such file.
  std::string Read(std::string_view name) const;

#ifdef _WIN32
  // Runs a command line in the folder. The program is looked for there first, then on PATH.
  Outcome Run(const std::string& commandLine) const;
#endif

 private:
  std::string folder_;
};

}  // namespace test
