// link: the first command line of the linker. Started as "lib", or with "-lib" first, it makes archives.

#include "base/ascii.h"
#include "base/path.h"
#include "buildtools/linker/linker.h"
#include "buildtools/linker/search_folders.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  bool startedAsLib = argc > 0 && base::EqualsIgnoringCase(base::StemOf(argv[0]), "lib");
  linker::ParsedCommandLine parsed = linker::ParseLinkCommandLine(arguments, startedAsLib);
  const char* program = parsed.options.library ? "lib" : "link";
  linker::PrintMessages(program, parsed.messages);
  if (!parsed.error.empty()) {
    linker::PrintMessages(program, {"error: " + parsed.error});
    return 1;
  }
  std::vector<std::string> folders = linker::SearchFolders();
  parsed.options.searchFolders.insert(parsed.options.searchFolders.end(), folders.begin(), folders.end());
  linker::Outcome outcome = linker::Run(parsed.options);
  linker::PrintMessages(program, outcome.messages);
  return outcome.exitCode;
}
