/*
 * Gives each test a folder of its own in the build tree, with helpers that read and write files
 * there and, under _WIN32, run child processes in it. The constructor makes the folder, the other
 * methods join their names to it, and the destructor removes it. The helpers report trouble
 * through EXPECT, which doesn't stop the test, so each still returns a fallback value.
 */
#include "tests/harness/scratch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <random>

#include "base/ascii.h"
#include "base/file.h"
#include "base/path.h"
#include "base/process.h"

namespace test {
namespace {

// Wine maps drive Z: to the Unix root, so "/a/b" becomes "Z:\a\b".
std::string NativePath(const std::string& unixPath) {
#ifdef _WIN32
  return "Z:" + base::ReplaceAll(unixPath, "/", "\\");
#else
  return unixPath;
#endif
}

}  // namespace

std::string SourcePath(std::string_view relative) { return NativePath(base::Concat(KOVA_SOURCE_DIR "/", relative)); }

#ifdef _WIN32
std::string InstallPath(std::string_view relative) {
  const std::optional<std::string> install = base::EnvironmentVariable("KVRDIR");
  EXPECT_TRUE(install) << "KVRDIR names no install folder";
  return relative.empty() ? install.value_or("") : base::JoinPath(install.value_or(""), relative);
}
#endif

Scratch::Scratch() {
  // Process numbers repeat between Wine prefixes, so they would not tell two tests apart.
  std::random_device random;
  // create_directories gives false for a folder that is already there, so a repeated number is
  // drawn again rather than shared.
  do {
    folder_ = NativePath(KOVA_BINARY_DIR "/scratch/test " + std::to_string(random()));
  } while (!std::filesystem::create_directories(folder_));
}

Scratch::~Scratch() {
  std::error_code ignored;
  // With the error code, a file still in use can't make the destructor throw.
  if (!testing::Test::HasFailure()) std::filesystem::remove_all(folder_, ignored);
}

std::string Scratch::Path(std::string_view name) const { return base::JoinPath(folder_, name); }

bool Scratch::Has(std::string_view name) const { return base::IsFile(Path(name)) || base::IsFolder(Path(name)); }

std::string Scratch::Write(std::string_view name, std::string_view bytes) const {
  std::string path = Path(name);
  std::filesystem::create_directories(base::FolderOf(path));
  EXPECT_TRUE(base::WriteWholeFile(path, bytes)) << path;
  return path;
}

std::string Scratch::Read(std::string_view name) const {
  const std::optional<std::string> bytes = base::ReadWholeFile(Path(name));
  EXPECT_TRUE(bytes) << "cannot read " << Path(name);
  return bytes.value_or("");
}

#ifdef _WIN32
Outcome Scratch::Run(const std::string& commandLine) const {
  // The system looks for the program in our current folder, not in the child's.
  const std::string previous = base::CurrentFolder();
  // The current folder belongs to the whole process, so no other thread may depend on it until it
  // is put back.
  EXPECT_EQ(chdir(folder_.c_str()), 0);
  std::string output;
  const auto exitCode = base::Run({.line = commandLine, .output = [&](std::string_view bytes) { output += bytes; }});
  EXPECT_EQ(chdir(previous.c_str()), 0);
  EXPECT_TRUE(exitCode) << "cannot start " << commandLine;
  return {exitCode.value_or(UINT32_MAX), output};
}
#endif

}  // namespace test
