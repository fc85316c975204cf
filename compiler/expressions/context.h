// A compile's state from the expression compiler down.

#pragma once

#include "compiler/emit/generator.h"

namespace kova {

struct ExpressionContext : Generator {
  using Generator::Generator;
  virtual ~ExpressionContext() = default;

  // The one call back up to the statement compiler: declares the function if an imported library offers it.
  virtual void DeclareFromLibrary(Token function) = 0;
};

}  // namespace kova
