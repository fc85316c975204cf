// The run of kslab: compile a library source, split its listing into the static folder beside it, write the
// batch file that assembles the pieces and makes NAME_s.lib, and run it. Windows only.

#pragma once

#include <string>
#include <vector>

namespace kslab {

// The arguments without the program's own name. Gives the exit code: 0 when the library was made and installed.
int BuildStaticLibrary(const std::vector<std::string>& arguments);

}  // namespace kslab
