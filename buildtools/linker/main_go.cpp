// GoLink: the second command line of the linker, which takes DLLs themselves as inputs.

#include "buildtools/linker/linker.h"
#include "buildtools/linker/search_folders.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  linker::ParsedCommandLine parsed = linker::ParseGoCommandLine(arguments);
  linker::PrintMessages("GoLink", parsed.messages);
  if (!parsed.error.empty()) {
    linker::PrintMessages("GoLink", {"error: " + parsed.error});
    return 1;
  }
  std::vector<std::string> folders = linker::SearchFolders();
  parsed.options.searchFolders.insert(parsed.options.searchFolders.end(), folders.begin(), folders.end());
  linker::Outcome outcome = linker::Run(parsed.options);
  linker::PrintMessages("GoLink", outcome.messages);
  return outcome.exitCode;
}
