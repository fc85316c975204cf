// One operand of an instruction, as written: a register, a memory reference, an immediate (a number or the
// address of a name) or a jump target.
//
//   operand  = register | [size] [segment ":"] "[" sum "]" | "addr" sum | [">" | ">>" | "<"] sum | sum
//   size     = b | w | d | q | t | byte | word | dword | qword | tword   (optionally followed by "ptr")
//   sum      = term { ("+" | "-") term }
//   term     = register ["*" scale] | scale "*" register | number | 'c' | name
//
// A name may appear once, and only added. Outside brackets it means the name's address, so "mov eax,L" and
// "mov eax,addr L" are the same instruction.

#pragma once

#include <Zydis/Zydis.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace assembler {

enum class OperandKind { Register, Memory, Immediate, Target };

struct Operand {
  OperandKind kind = OperandKind::Immediate;
  ZydisRegister reg = ZYDIS_REGISTER_NONE;  // of a Register operand
  int size = 0;                             // of a Memory operand in bytes; 0 when the instruction decides
  ZydisRegister segment = ZYDIS_REGISTER_NONE;
  ZydisRegister base = ZYDIS_REGISTER_NONE;
  ZydisRegister index = ZYDIS_REGISTER_NONE;
  uint8_t scale = 0;
  int64_t value = 0;        // displacement, immediate or addend of the name
  std::string_view symbol;  // a name whose address is added to `value`, in the listing's text; empty for none
};

// Parses one operand. `branch` says that a bare name is a code address to jump to. On failure returns false
// and sets `error` to a message without the line's place.
bool ParseOperand(std::string_view text, bool branch, Operand& operand, std::string& error);

}  // namespace assembler
