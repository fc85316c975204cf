// The GNU tools of the MinGW cross toolchain, run natively as an independent reference for our objects and images.

#pragma once

#include <string>

#include "tests/harness/scratch.h"

namespace test {

struct ToolRun {
  int exitCode;
  std::string output;  // standard output and standard error together
};

// Whether the tool was found when the tests were configured; tests skip without it.
bool HaveTool(const char* tool);

// Runs the tool ("as", "objdump", "ar", "nm", "dlltool", "windres", "gcc") with arguments already quoted.
ToolRun RunTool(const char* tool, const std::string& arguments);

// Assembles GNU assembly into NAME in the scratch folder and gives its path; fails the test on an error.
std::string Assemble(const Scratch& scratch, const std::string& name, const std::string& source);

std::string Quoted(const std::string& path);

}  // namespace test
