// The memory host's two ways of running the whole compiler, apart so that front-end tests can do without it.

#include "compiler/driver/compiler_main.h"
#include "tests/compiler/memory_host.h"

namespace kova {

int MemoryHost::Run(const std::vector<std::string>& arguments) {
  console.clear();
  return CompilerMain(*this, arguments);
}

int MemoryHost::Compile(std::string_view source, std::vector<std::string> options) {
  files["prog.k"] = source;
  options.insert(options.end(), {"-conoff", "prog.k"});
  return Run(options);
}

}  // namespace kova
