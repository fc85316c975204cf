/*
 * Answers the compiler's file and console requests from containers that a test can fill beforehand
 * and inspect afterwards. The constructor copies the install folder into `files`, the map that
 * later reads, writes and folder checks share. Console text gathers in one string, from which
 * Reports picks the error lines.
 */
#include "tests/compiler/memory_host.h"

#include <filesystem>

#include "base/ascii.h"
#include "base/file.h"

namespace kova {
namespace {

std::map<std::string, std::string> InstallFiles() {
  std::map<std::string, std::string> files;
  for (const std::string folder : {"templates", "include"}) {
    for (const auto& entry : std::filesystem::directory_iterator(KOVA_SOURCE_DIR "/" + folder)) {
      files[base::Concat(MemoryHost::kInstallDir, '\\', folder, '\\', entry.path().filename().string())] =
          base::ReadWholeFile(entry.path().string()).value_or("");
    }
  }
  return files;
}

}  // namespace

MemoryHost::MemoryHost(std::string_view operandTable) {
  // The disk is read once per process; each host then changes only its own copy.
  static const std::map<std::string, std::string> installed = InstallFiles();
  files = installed;
  if (!operandTable.empty()) files[base::Concat(kInstallDir, R"(\templates\copx.bin)")] = operandTable;
}

std::string MemoryHost::Reports() const {
  std::string reports;
  for (const std::string_view line : base::SplitLines(console)) {
    if (base::Contains(line, "): ") && line.ends_with(')')) reports += base::Concat(line.substr(line.find('(')), '\n');
  }
  return reports;
}

std::optional<std::string> MemoryHost::ReadLine(std::string_view prompt) {
  Print(prompt);
  if (input.empty()) return std::nullopt;
  std::string line = std::move(input.front());
  input.pop_front();
  return line;
}

std::optional<std::string> MemoryHost::ReadFile(const std::string& path) {
  const auto file = files.find(path);
  // A read that succeeds resets the failure left by an earlier one.
  lastFailure_ = file != files.end() ? Failure() : failure;
  return file != files.end() ? std::optional(file->second) : std::nullopt;
}

bool MemoryHost::WriteFile(const std::string& path, std::string_view bytes) {
  // Refused before the map is touched, so any earlier contents stay.
  if (readOnly.contains(path)) return false;
  files[path] = bytes;
  return true;
}

bool MemoryHost::IsFolder(const std::string& path) {
  // Keys are sorted, so for `src` the search lands on `src\p.k` but never on `src2\p.k`; a folder
  // exists only while a file lies under it.
  const auto first = files.lower_bound(path + '\\');
  return first != files.end() && first->first.starts_with(path + '\\');
}

}  // namespace kova
