// GoAsm: assembles one listing into an object file beside it.
//
//   GoAsm [/ni] FILE[.asm]
//
// Messages go to standard output, one a line, in the form the editor jumps to. On any error the exit code is
// 1 and no object file is left, not even one from an earlier run, so that a build cannot link a stale one.

#include <cstdio>
#include <string>
#include <string_view>

#include "base/file.h"
#include "base/path.h"
#include "buildtools/assembler/assembler.h"
#include "buildtools/assembler/text.h"

namespace {

// Switches that a build may pass and that change nothing here.
constexpr std::string_view kQuietSwitches[] = {"/ni", "-ni", "/nologo", "-nologo"};

int Usage() {
  std::puts("Usage: GoAsm [/ni] FILE.asm");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string source;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    bool quiet = false;
    for (std::string_view name : kQuietSwitches) quiet |= assembler::EqualsIgnoringCase(argument, name);
    if (quiet) continue;
    if (!source.empty()) return Usage();
    source = argument;
  }
  if (source.empty()) return Usage();
  if (base::ExtensionOf(source).empty() && !base::IsFile(source)) source += ".asm";

  const std::string target = base::WithExtension(source, ".obj");
  const auto listing = base::ReadWholeFile(source);
  if (!listing) {
    std::printf("Cannot read the file (%s)\n", source.c_str());
    std::remove(target.c_str());
    return 1;
  }
  const assembler::Result result = assembler::Assemble(*listing);
  if (!result.object) {
    for (const auto& error : result.errors) std::puts(assembler::FormatDiagnostic(error, source).c_str());
    std::remove(target.c_str());
    return 1;
  }
  if (!base::WriteWholeFile(target, object::WriteObject(*result.object))) {
    std::printf("Cannot write the object file (%s)\n", target.c_str());
    std::remove(target.c_str());
    return 1;
  }
  return 0;
}
