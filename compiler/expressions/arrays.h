// Array elements, bytes of strings, and DIM.

#pragma once

#include "compiler/expressions/context.h"

namespace kova {

enum class Access {
  Value,
  Address,  // "&": of the data, so for a STRING element the string itself
  Handle,   // "&&": of a STRING element's pointer; any other element is Error::Syntax
  Slot,     // of the element or node itself, whatever its type
};

struct Element {
  Type type;    // as declared; KLONG for a node
  bool isNode;  // the subscripts ended in a comma, so it is the pointer to a sub-array
};

// array "[" subscript {"," subscript} [","] "]"
// The array's name has been read. Pushes the element's value, or an address as a KLONG.
Element ExpressArray(ExpressionContext& c, Token array, Access access);

// "{" index "}"
// Pushes a byte of a string, or its address. With no token the string is the top value, which is replaced.
void ExpressStringByte(ExpressionContext& c, Token string, Access access);

// Takes the "[" "]" that stand for a whole array, if they come next.
bool AcceptEmptyBrackets(ExpressionContext& c);

enum class Dimensioning { Dim, Redim };

// array "[" [bound {"," bound} [","]] "]"
// The array's name has been read. Makes, resizes or frees the array, and gives the token after the "]".
Token DimensionArray(ExpressionContext& c, Token array, Dimensioning how);

}  // namespace kova
