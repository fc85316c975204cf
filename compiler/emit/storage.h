// Gives variables their places and literals their operand texts.

#pragma once

#include <string>
#include <string_view>

#include "compiler/emit/generator.h"

namespace kova {

// Allocates a variable, array, literal or constant by the token's scope, and writes the data lines or #defines that
// go with it. Does nothing if it has its storage already.
// `shareName` is "%" + group + "%" + progLabel within a SHARED or EXTERNAL statement that names a group.
void AllocateStorage(Generator& g, Token token, std::string_view shareName = {});

// The current function's AUTOX variable of this name, which begins with "." so that no source can name it.
// It is declared and allocated when first asked for.
Token HiddenVariable(Generator& g, std::string_view name, Type type);

// The place of an allocated variable or array pointer, as holding a value of `type`.
Memory PlaceOf(const Symbol& variable, Type type);

// Writes the code that frees a STRING variable or an array.
void FreeVariable(Generator& g, const Symbol& variable);

// "@_string.0029.prog"
std::string StringLiteralLabel(const Generator& g, Token literal);

// "func3.prog": where the entry code of one of the program's own functions begins.
std::string FunctionEntryLabel(const Generator& g, int function);

// The name under which to link a routine given as "_Name@8". With -go that is "Name".
std::string_view LinkName(const Generator& g, std::string_view decorated);

// Writes the definition of a GOTO label or a SUB's name, which must be its first.
void EmitUserLabel(Generator& g, Token label);

}  // namespace kova
