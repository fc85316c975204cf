// Copies a value between registers, variables and the machine stack, and loads literals.
// Nothing here looks at the expression stack or changes it.

#pragma once

#include "compiler/emit/generator.h"

namespace kova {

// A register or an allocated symbol. With a floating type any register stands for the top of the x87 stack.
struct Place {
  constexpr Place(Reg where) : reg(where) {}
  constexpr Place(Token where) : symbol(where) {}

  Reg reg = Reg::None;
  Token symbol;
};

// As a destination: the value is pushed.
inline constexpr Place kMachineStack{Reg::None};

// Gives a symbol its storage unless it has it: an argument must not be allocated twice.
void EnsureStorage(Generator& g, Token token);

// Never converts: a variable is taken as holding `type`, and a literal is worked out in `type`. A narrow variable has
// 32 bits. From memory or a literal to memory the value goes through esi, or esi:edi.
void Move(Generator& g, Place destination, Place source, Type type);

// Pushes a numeric variable, literal or constant of any type on the x87 stack.
void FloatLoad(Generator& g, Token source, Type type);
// Pops the x87 stack into a numeric variable of any type, rounding for an integer.
void FloatStore(Generator& g, Token variable, Type type);

// Pops the x87 stack onto the machine stack.
void PushFloat(Generator& g, Type type, Tag reserveTag = {}, Tag storeTag = {});

// Copies a composite whose address is in `source` over the one whose address is in `destination`. That changes
// every register but eax. Types that differ are Error::TypeMismatch.
void AssignComposite(Generator& g, Place destination, Type destinationType, Place source, Type sourceType);

}  // namespace kova
