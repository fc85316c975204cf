// A compile's state from the emitter down: the listing, and where variables lie.

#pragma once

#include <vector>

#include "compiler/emit/emitter.h"
#include "compiler/frontend/unit.h"

namespace kova {

// A composite variable is a pointer into a block that holds the data of all those of its function.
struct CompositeBlock {
  struct Part {
    Token variable;
    int offset;
  };

  Token pointer;  // the hidden variable ".composites"
  std::vector<Part> parts;
  int size = 0;
};

// The frame of the function being compiled. Its definition line starts it anew.
struct Frame {
  int localBytes = 0;    // how far below ebp the lowest variable lies; 0 without any
  int nextArgument = 8;  // from ebp
  CompositeBlock composites;
};

struct Generator : Unit {
  using Unit::Unit;

  Emitter out;
  Frame frame;
  CompositeBlock sharedComposites;  // the STATIC, SHARED and EXTERNAL ones
  int dataBytes = 0;
};

}  // namespace kova
