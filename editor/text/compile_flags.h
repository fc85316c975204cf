// The compiler switches that the editor holds for the active program. They live in its makefile, not in the settings.

#pragma once

#include <string>
#include <string_view>

namespace quade {

struct CompileFlags {
  bool lib = false;
  bool bc = false;
  bool rc = false;
  bool mak = false;
  bool rcf = false;
  bool bat = false;
  bool nowinmain = false;
  bool nodllmain = false;
  bool m4 = false;
  bool o = false;
  bool go = false;
  bool clean = false;  // no switch of the compiler: it has Build remove the intermediate files

  bool operator==(const CompileFlags&) const = default;
};

// The switches that are on, each with a blank in front.
std::string SwitchesText(const CompileFlags& flags);

// Takes all but `clean` from the makefile's sixth line. An empty makefile changes nothing.
void ReadSwitches(std::string_view makefile, CompileFlags& flags);

}  // namespace quade
