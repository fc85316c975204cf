// A compile's state from the expression compiler down.

#pragma once

#include "compiler/emit/generator.h"
#include "compiler/expressions/stack.h"

namespace kova {

// Each statement starts this anew. A statement compiled in the middle of another must put it back afterwards.
struct StatementState {
  bool inPrintStatement = false;  // TAB is allowed
  int complexCount = 0;           // numbers the temporaries that take complex results
  Token appendTarget;             // the STRING variable that an assignment stores its value into
};

struct ExpressionContext : Generator {
  using Generator::Generator;
  virtual ~ExpressionContext() = default;

  // The one call back up to the statement compiler: declares the function if an imported library offers it.
  // It must leave `stack`, `statement` and the token stream as they were.
  virtual void DeclareFromLibrary(Token function) = 0;

  ExpressionStack stack{*this};
  StatementState statement;
  int hiddenComposites = 0;            // numbers the copies made for calls; each function definition sets it to 0
  int nesting = 0;                     // how deep the expression compiler has called itself
  const Member* lastMember = nullptr;  // the member that the last composite reference ended at

  bool explicitTypes = false;  // EXPLICIT has been seen
  Token programNameLiteral;    // of the PROGRAM and VERSION statements, if there are any
  Token versionLiteral;
};

}  // namespace kova
