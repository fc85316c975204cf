// Where the command lines look for inputs not found as given: LIB, then PATH, then under Windows the linker's own
// folder and the system's.

#pragma once

#include <string>
#include <vector>

namespace linker {

std::vector<std::string> SearchFolders();

// Prints the messages, one a line, each after the program's name.
void PrintMessages(const char* program, const std::vector<std::string>& messages);

}  // namespace linker
