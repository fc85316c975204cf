// One instruction to machine code, through the Zydis encoder. Names are not known here: an operand that adds
// a name's address is encoded with a stand-in value in a 4-byte field, and the encoding says where that field
// lies, so that the caller can put the addend there and ask the linker for the rest.

#pragma once

#include <Zydis/Zydis.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "buildtools/assembler/isa.h"
#include "buildtools/assembler/operands.h"

namespace assembler {

struct Instruction {
  std::string_view name;  // the mnemonic as written, for the forms that Zydis spells otherwise
  ZydisMnemonic mnemonic = ZYDIS_MNEMONIC_INVALID;
  std::vector<Prefix> prefixes;
  std::vector<Operand> operands;
};

struct Encoding {
  std::array<uint8_t, 16> bytes{};
  uint8_t length = 0;
  // Offsets of the 4-byte fields that receive a memory operand's name, an address immediate, and a jump
  // target; -1 for none. A jump target field is 1 byte long for the jumps that have no other form.
  int8_t displacementField = -1;
  int8_t immediateField = -1;
  int8_t targetField = -1;
  uint8_t targetBytes = 0;
};

// Whether a memory operand's displacement is written by the caller into `displacementField`: one that adds a
// name, and one without registers, which always takes the 32-bit address form ("fs mov [0],esp").
inline bool NeedsDisplacementField(const Operand& operand) {
  return operand.kind == OperandKind::Memory &&
         (!operand.symbol.empty() || (operand.base == ZYDIS_REGISTER_NONE && operand.index == ZYDIS_REGISTER_NONE));
}

// Keeps the encodings it has made, since a listing repeats the same few hundred instructions with other names
// and numbers in their fields.
class Encoder {
 public:
  Encoder();
  // False with a message when no form of the instruction takes these operands.
  bool Encode(const Instruction& instruction, Encoding& encoding, std::string& error);

 private:
  bool EncodeAnew(const Instruction& instruction, Encoding& encoding, std::string& error);
  bool EncodeSpelling(ZydisEncoderRequest request, const std::vector<Operand>& operands, bool wait, Encoding& encoding);

  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  ZydisDecoder decoder_;
  // By what of the instruction decides its encoding: the mnemonic as written, the prefixes, and the operands
  // without the names and the values that go into the fields afterwards.
  std::unordered_map<std::string, Encoding, KeyHash, std::equal_to<>> known_;
  std::string key_;  // the key of the instruction at hand, kept for its buffer
};

}  // namespace assembler
