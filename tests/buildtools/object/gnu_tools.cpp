// Runs the cross toolchain's own tools from the tests, through the shell.

#include "tests/buildtools/object/gnu_tools.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>

namespace test {

namespace {

// Resolves a tool's short name to a path fixed at compile time, runs it through popen and hands
// back its output and exit code. HaveTool and RunTool look names up in the same table, so a test
// can ask the first and skip before it calls the second. Assemble builds on RunTool and leaves its
// object file in the caller's scratch folder.
std::string ToolPath(const std::string& tool) {
  static const std::map<std::string, std::string> paths = {
      {"as", KOVA_GNU_PREFIX "as"}, {"objdump", KOVA_GNU_PREFIX "objdump"}, {"ar", KOVA_GNU_PREFIX "ar"},
      {"nm", KOVA_GNU_PREFIX "nm"}, {"dlltool", KOVA_GNU_PREFIX "dlltool"}, {"windres", KOVA_GNU_PREFIX "windres"},
      {"ld", KOVA_GNU_PREFIX "ld"}, {"gcc", KOVA_GNU_PREFIX "gcc"}};
  auto found = paths.find(tool);
  return found == paths.end() ? std::string() : found->second;
}

}  // namespace

// Keeps blanks and $ literal for the shell; the path must hold no single quote of its own.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

bool HaveTool(const char* tool) {
  std::string path = ToolPath(tool);
  if (path.empty()) return false;
  std::FILE* probe = std::fopen(path.c_str(), "rb");
  if (!probe) return false;
  std::fclose(probe);
  return true;
}

ToolRun RunTool(const char* tool, const std::string& arguments) {
  std::string command = Quoted(ToolPath(tool)) + " " + arguments + " 2>&1";
  ToolRun run{-1, {}};
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, count);
  int status = pclose(pipe);
  // A shell that did not exit normally has no exit code and gives -1, as does a pipe that could
  // not be opened.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Assemble(const Scratch& scratch, const std::string& name, const std::string& source) {
  std::string sourcePath = scratch.Write(name + ".s", source);
  std::string objectPath = scratch.Path(name);
  ToolRun run = RunTool("as", "--32 -o " + Quoted(objectPath) + " " + Quoted(sourcePath));
  // ASSERT_EQ would need a void function, so the path is returned even after a failure.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return objectPath;
}

}  // namespace test
