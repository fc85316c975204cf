// The vocabulary of generated code: registers, mnemonics and operands.

#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "compiler/frontend/type.h"

namespace kova {

// A GIANT lies in a pair, named by its lower half: eax:edx, ebx:ecx or esi:edi.
enum class Reg : uint8_t { None, Eax, Edx, Ebx, Ecx, Esi, Edi, Esp, Ebp, Al, Dl, Bl, Cl, Ax, Dx, Bx, Cx };

constexpr Reg HighHalf(Reg pair) { return static_cast<Reg>(static_cast<int>(pair) + 1); }

// Every mnemonic that the compiler writes, with its spelling.
// clang-format off
#define KOVA_MNEMONICS(X)                                                                                             \
  X(Adc, adc) X(Add, add) X(And, and) X(Call, call) X(Cdq, cdq) X(Cmc, cmc) X(Cmp, cmp) X(Dec, dec) X(Div, div)       \
  X(Fadd, fadd) X(Fchs, fchs) X(Fcompp, fcompp) X(Fdiv, fdiv) X(Fdivr, fdivr) X(Fild, fild) X(Fistp, fistp)           \
  X(Fld, fld) X(Fld1, fld1) X(Fldz, fldz) X(Fmul, fmul) X(Fstp, fstp) X(Fstsw, fstsw) X(Fsub, fsub) X(Fsubr, fsubr)   \
  X(Fxch, fxch) X(Idiv, idiv) X(Imul, imul) X(Inc, inc) X(Int, int) X(Into, into) X(Ja, ja) X(Jae, jae) X(Jb, jb)     \
  X(Jbe, jbe) X(Je, je) X(Jg, jg) X(Jge, jge) X(Jl, jl) X(Jle, jle) X(Jmp, jmp) X(Jnc, jnc) X(Jne, jne) X(Jns, jns)   \
  X(Jnz, jnz) X(Jo, jo) X(Jz, jz) X(Lea, lea) X(Mov, mov) X(Movsx, movsx) X(Movzx, movzx) X(Mul, mul) X(Neg, neg) X(Not, not)   \
  X(Or, or) X(Pop, pop) X(Push, push) X(Rcr, rcr) X(Ret, ret) X(Rol, rol) X(Ror, ror) X(Sahf, sahf) X(Sal, sal)       \
  X(Sar, sar) X(Sbb, sbb) X(Shl, shl) X(Shr, shr) X(Sub, sub) X(Test, test) X(Xchg, xchg) X(Xor, xor)
// clang-format on

#define KOVA_ENUMERATOR(name, spelling) name,
enum class Ins : uint8_t { KOVA_MNEMONICS(KOVA_ENUMERATOR) };
#undef KOVA_ENUMERATOR

// A value of `type` at [label + displacement] or at [base + index * scale + displacement].
struct Memory {
  Type type = Type::KLong;
  Reg base = Reg::None;
  int32_t displacement = 0;
  Reg index = Reg::None;
  int scale = 0;  // 0 for an index that counts bytes
  std::string_view label;

  Memory As(Type other) const {
    Memory memory = *this;
    memory.type = other;
    return memory;
  }
  Memory Plus(int32_t bytes) const {
    Memory memory = *this;
    memory.displacement = static_cast<int32_t>(static_cast<int64_t>(displacement) + bytes);
    return memory;
  }
};

constexpr Memory At(Reg base, int32_t displacement = 0, Type type = Type::KLong) { return {type, base, displacement}; }

// Eight bytes that every frame keeps free, through which values pass between registers and the x87.
constexpr Memory FrameScratch(Type type) { return At(Reg::Ebp, -8, type); }

// A register, an immediate, a text written as it stands (a label, "addr LABEL", "st0"), or memory.
struct Operand {
  Operand(Reg reg) : value(reg) {}
  Operand(int32_t immediate) : value(immediate) {}
  Operand(std::string_view text) : value(text) {}
  Operand(const std::string& text) : value(std::string_view(text)) {}
  Operand(const Memory& memory) : value(memory) {}

  std::variant<Reg, int32_t, std::string_view, Memory> value;
};

// The comment that ends an instruction's line. It names the place in the compiler that wrote the line, so that a
// fault seen in a listing can be found by searching for it.
struct Tag {
  constexpr Tag() = default;
  // A template, so that the immediate 0 is never taken for a null tag.
  constexpr Tag(std::same_as<const char*> auto site) : lead("\t;;; "), text(site) {}
  // For the few comments that do not begin in the usual way.
  static constexpr Tag Verbatim(std::string_view comment) {
    Tag tag;
    tag.text = comment;
    return tag;
  }

  std::string_view lead;
  std::string_view text;
};

}  // namespace kova
