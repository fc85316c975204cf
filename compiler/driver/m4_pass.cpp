#include "compiler/driver/m4_pass.h"

#include <tuple>

#include "base/path.h"
#include "compiler/frontend/source_text.h"

namespace kova {

std::optional<std::string> RunM4Pass(const Unit& unit) {
  Host& host = unit.host;
  const std::string source = host.AbsolutePath(unit.srcPath);
  const std::string debugFile = base::WithExtension(source, ".dbg");

  // An option acts only on the files named after it.
  std::vector<std::string> arguments = {"-s", "-P"};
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
  if (!result.succeeded) return std::nullopt;
  if (unit.options.m4Debug) {
    if (const auto trace = host.ReadFile(debugFile); trace && !trace->empty()) unit.PrintLine(*trace);
  }
  return std::move(result.output);
}

}  // namespace kova
