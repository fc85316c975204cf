#include "compiler/driver/m4_pass.h"

#include <tuple>

#include "base/path.h"
#include "compiler/frontend/source_text.h"

namespace kova {

std::optional<std::string> RunM4Pass(const Unit& unit) {
  Host& host = unit.host;
  const std::string source = host.AbsolutePath(unit.srcPath);
  const std::string debugFile = base::WithExtension(source, ".dbg");

  // An option acts only on the files named after it. The nesting limit is m4's usual one, whichever m4 is found.
  std::vector<std::string> arguments = {"-s", "-P", "--nesting-limit=1024"};
  if (unit.options.m4Debug) {
    host.RemoveFile(debugFile);
    arguments.insert(arguments.end(), {"--debug=taelf", "--error-output=" + debugFile});
  }
  arguments.push_back(source);
  Host::M4Result result = host.RunM4(arguments, std::string(base::FolderOf(source)));

  // The copy is only a convenience, so failing to write it is no error.
  if (!result.output.empty()) {
    std::ignore = host.WriteFile(base::WithExtension(source, "_m4.k"), WithoutLineMarks(result.output));
  }
  if (!result.succeeded) {
    // What m4 said before its last error is only the way there.
    const size_t last = result.errors.rfind("m4: ERROR:");
    host.Print(last == std::string::npos ? result.errors : result.errors.substr(last));
    return std::nullopt;
  }
  host.Print(result.errors);
  if (unit.options.m4Debug) {
    if (const auto trace = host.ReadFile(debugFile); trace && !trace->empty()) unit.PrintLine(*trace);
  }
  return std::move(result.output);
}

}  // namespace kova
