// Helpers for the linker's tests: a link in a scratch folder, and reading back what the image holds.

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "buildtools/linker/linker.h"
#include "tests/buildtools/object/gnu_tools.h"

namespace test {

// Links the scratch folder's files, given by name, into `output` there.
inline linker::Outcome LinkIn(const Scratch& scratch, linker::Options options, const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) options.inputs.push_back(scratch.Path(input));
  options.output = scratch.Path(options.output);
  if (!options.definitionFile.empty()) options.definitionFile = scratch.Path(options.definitionFile);
  return linker::Run(options);
}

inline std::string Messages(const linker::Outcome& outcome) {
  std::string text;
  for (const std::string& message : outcome.messages) text += message + "\n";
  return text;
}

// The exported names of an image with their addresses.
std::map<std::string, uint32_t> ExportedAddresses(const std::string& image);

// The 32-bit word at an address of the image, read through its section table.
uint32_t WordAt(const std::string& image, uint32_t rva);

}  // namespace test
