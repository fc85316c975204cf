// What the command line asks of one compile.

#pragma once

namespace kova {

struct Options {
  bool library = false;           // -lib
  bool m4 = false;                // -m4
  bool m4Debug = false;           // -m4debug
  bool boundsCheck = false;       // -bc
  bool noSourceComments = false;  // -rc
  bool log = false;               // -log
  bool noMakefile = false;        // -mak
  bool noResourceScript = false;  // -rcf
  bool noBatchFile = false;       // -bat
  bool noWinMain = false;         // -nowinmain
  bool noDllMain = false;         // -nodllmain
  bool optimize = false;          // -o
  bool goLink = false;            // -go
  bool profile = false;           // -p
  bool consoleOff = false;        // -conoff
};

}  // namespace kova
