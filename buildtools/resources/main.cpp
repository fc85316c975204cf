// GoRC: compiles a resource script into a .res file for the linker.
//
//   GoRC [/r] [/fo OUTPUT.res] SCRIPT.rc
//
// The output is SCRIPT.res beside the script unless /fo names another; /r, which asks for a .res, is what we
// always write. A fault is one line, SCRIPT(LINE): text(COLUMN), exit code 1, and no output file.

#include <cstdio>
#include <string>

#include "base/ascii.h"
#include "base/file.h"
#include "base/path.h"
#include "buildtools/resources/res_file.h"
#include "buildtools/resources/script.h"

namespace {

int Fail(std::string_view message) {
  std::printf("%.*s\n", static_cast<int>(message.size()), message.data());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string script, output;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool isSwitch = argument.size() > 1 && (argument[0] == '/' || argument[0] == '-');
    if (!isSwitch) {
      if (!script.empty()) return Fail("GoRC takes one resource script");
      script = argument;
    } else if (base::EqualsIgnoringCase(argument.substr(1), "r")) {
    } else if (base::EqualsIgnoringCase(argument.substr(1), "fo")) {
      if (++i == argc) return Fail("/fo needs the name of the output file");
      output = argv[i];
    } else {
      return Fail(base::Concat("GoRC has no switch ", argument));
    }
  }
  if (script.empty()) return Fail("usage GoRC [/r] [/fo OUTPUT.res] SCRIPT.rc");
  if (output.empty()) output = base::WithExtension(script, ".res");

  const std::optional<std::string> text = base::ReadWholeFile(script);
  if (!text) return Fail(base::Concat("GoRC cannot read ", script));
  // The files that a script names are found beside it, as it is usually moved together with them.
  const std::string folder(base::FolderOf(script));
  const auto readFile = [&](const std::string& name) {
    return base::ReadWholeFile(base::IsRooted(name) ? name : base::JoinPath(folder, name));
  };
  const resources::Compiled compiled = resources::CompileScript(*text, readFile);
  if (compiled.fault) {
    const resources::CompileFault& fault = *compiled.fault;
    return Fail(base::Concat(script, "(", std::to_string(fault.line), "): ", fault.text, "(",
                             std::to_string(fault.column), ")"));
  }
  if (!base::WriteWholeFile(output, resources::WriteResFile(compiled.resources)))
    return Fail(base::Concat("GoRC cannot write ", output));
  return 0;
}
