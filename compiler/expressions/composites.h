// Walks the components of a composite variable or array element.

#pragma once

#include "compiler/expressions/context.h"

namespace kova {

// Where a component lies: `offset` bytes from the address that is the top of the expression stack.
struct Reference {
  Type type;  // as declared; KLONG for a node
  int offset = 0;
  int size = 0;                    // the length of a STRING member; all of a member written with "[]"
  const Member* member = nullptr;  // the last one named
  bool isNode = false;
  bool isWholeArray = false;  // a member declared with a subscript, written with "[]": its elements inline
};

// (variable | array "[" subscripts "]") {component ["[" [subscript] "]"]}
// The name has been read, and the token after the reference is not. Pushes one address.
Reference Composite(ExpressionContext& c, Token name);

// The same for a composite whose address is the top of the stack already.
Reference ComponentsOfTop(ExpressionContext& c, Type type);

// Replace the address on top of the stack with the component's value, or with its own address.
void LoadComponent(ExpressionContext& c, const Reference& reference);
void LoadComponentAddress(ExpressionContext& c, const Reference& reference);

}  // namespace kova
