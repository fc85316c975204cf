#include "editor/text/compile_flags.h"

#include "base/ascii.h"

namespace quade {
namespace {

constexpr size_t kSwitchesLine = 5;

constexpr struct {
  std::string_view name;
  bool CompileFlags::*flag;
} kSwitches[] = {
    {"lib", &CompileFlags::lib},
    {"bc", &CompileFlags::bc},
    {"rc", &CompileFlags::rc},
    {"mak", &CompileFlags::mak},
    {"rcf", &CompileFlags::rcf},
    {"bat", &CompileFlags::bat},
    {"nowinmain", &CompileFlags::nowinmain},
    {"nodllmain", &CompileFlags::nodllmain},
    {"m4", &CompileFlags::m4},
    {"o", &CompileFlags::o},
    {"go", &CompileFlags::go},
};

}  // namespace

std::string SwitchesText(const CompileFlags& flags) {
  std::string text;
  for (const auto& [name, flag] : kSwitches) {
    if (flags.*flag) text.append(" -").append(name);
  }
  return text;
}

void ReadSwitches(std::string_view makefile, CompileFlags& flags) {
  const std::vector<std::string_view> lines = base::SplitLines(makefile);
  if (lines.empty()) return;
  flags = {.clean = flags.clean};
  if (lines.size() <= kSwitchesLine) return;
  for (const std::string_view word : base::Split(lines[kSwitchesLine], ' ')) {
    for (const auto& [name, flag] : kSwitches) {
      if (!word.empty() && base::EqualsIgnoringCase(word.substr(1), name)) flags.*flag = true;
    }
  }
}

}  // namespace quade
