// Turns the condition of IF, DO, LOOP and CASE into a jump.

#pragma once

#include "compiler/expressions/expression.h"
#include "compiler/statements/compilation.h"

namespace kova {

// What the compiled condition left for the jump: a comparison in the flags, or a value in eax (eax:edx, the x87
// stack top) that counts as true when it is not zero, or for a string when it is not empty.
struct CompiledCondition {
  Type type = Type::None;
  Condition condition = Condition::None;
  Owner owner = Owner::Variable;
  Token next;  // the token that ended it, which has been read
};

CompiledCondition CompileCondition(Compilation& c);

// The label is written as it is: a statement's label, with its direction mark if it needs one.
void EmitJumpIfFalse(Compilation& c, const CompiledCondition& condition, std::string_view label);
void EmitJumpIfTrue(Compilation& c, const CompiledCondition& condition, std::string_view label);

// "else.000C.prog": the label of the family for construct `number`.
std::string ConstructLabel(const Compilation& c, std::string_view family, int number);

// Opens a structured statement's block, and gives it.
Block& OpenBlock(Compilation& c, BlockKind kind);
// The innermost open block, which must be of this kind.
Block& InnermostBlock(Compilation& c, BlockKind kind);
void CloseBlock(Compilation& c);

}  // namespace kova
