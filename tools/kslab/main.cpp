// kslab SOURCE [m4]: builds the static library SOURCE_s.lib from one Kova library source, one object for each
// function, and installs it with its declaration file. KVRDIR names the install folder.

#include <string>
#include <vector>

#include "tools/kslab/library_builder.h"

int main(int argc, char** argv) { return kslab::BuildStaticLibrary(std::vector<std::string>(argv + 1, argv + argc)); }
