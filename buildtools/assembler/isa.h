// Names of the instruction set, as the encoder knows them: registers and mnemonics, looked up without regard
// to case. The tables are built from the encoder's own lists on first use, so every 32-bit instruction that
// it can encode can be written, under its usual name or one of the aliases of our dialect.

#pragma once

#include <Zydis/Zydis.h>

#include <string_view>

namespace assembler {

// ZYDIS_REGISTER_NONE for a word that names no register of 32-bit code. "st" alone and "st(i)" are taken
// for st0 and sti.
ZydisRegister FindRegister(std::string_view word);

// The width of a register in bytes.
int RegisterBytes(ZydisRegister reg);
bool IsGeneralRegister(ZydisRegister reg);
bool IsSegmentRegister(ZydisRegister reg);

// Words that change the next instruction rather than being one.
enum class Prefix { None, Rep, Repne, Lock, SegmentCs, SegmentDs, SegmentEs, SegmentFs, SegmentGs, SegmentSs };
Prefix FindPrefix(std::string_view word);

// ZYDIS_MNEMONIC_INVALID for a word that is no mnemonic.
ZydisMnemonic FindMnemonic(std::string_view word);

// Whether an instruction's operand is a code address: its bare name is a jump target and not an address
// immediate. `shortOnly` says that it has no 32-bit displacement form.
bool IsBranch(ZydisMnemonic mnemonic, bool* shortOnly = nullptr);

}  // namespace assembler
