// Everything the stored options say, in one record: what a view's set-up, a code tool and a run of the toolchain
// read. The shell fills it from the settings file at every request, so what a user of it sees is what is stored.

#pragma once

#include "editor/options/color_options.h"
#include "editor/options/settings.h"

namespace quade {

struct Options {
  EditorOptions editor;
  FoldingOptions folding;
  CompilerOptions compiler;
  ColorOptions colours;
};

}  // namespace quade
