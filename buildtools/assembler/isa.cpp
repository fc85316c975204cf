// Register, prefix and mnemonic tables, read off the encoder at first use.

#include "buildtools/assembler/isa.h"

#include <iterator>
#include <string>

#include "buildtools/assembler/text.h"

namespace assembler {

namespace {

bool UsableIn32BitCode(ZydisRegister reg) {
  switch (ZydisRegisterGetClass(reg)) {
    case ZYDIS_REGCLASS_GPR8:
    case ZYDIS_REGCLASS_GPR16:
    case ZYDIS_REGCLASS_GPR32:
      // The 64-bit registers and their parts have no enclosing register in 32-bit code.
      return ZydisRegisterGetLargestEnclosing(ZYDIS_MACHINE_MODE_LEGACY_32, reg) != ZYDIS_REGISTER_NONE;
    case ZYDIS_REGCLASS_X87:
    case ZYDIS_REGCLASS_MMX:
    case ZYDIS_REGCLASS_XMM:
    case ZYDIS_REGCLASS_SEGMENT:
    case ZYDIS_REGCLASS_CONTROL:
    case ZYDIS_REGCLASS_DEBUG:
      return ZydisRegisterGetWidth(ZYDIS_MACHINE_MODE_LEGACY_32, reg) != 0;
    default:
      return false;
  }
}

const CaseBlindTable<ZydisRegister>& Registers() {
  static const auto* table = [] {
    auto* names = new CaseBlindTable<ZydisRegister>(ZYDIS_REGISTER_MAX_VALUE + 9, ZYDIS_REGISTER_NONE);
    for (int i = ZYDIS_REGISTER_NONE + 1; i <= ZYDIS_REGISTER_MAX_VALUE; ++i) {
      const auto reg = static_cast<ZydisRegister>(i);
      if (UsableIn32BitCode(reg)) names->Add(ZydisRegisterGetString(reg), reg);
    }
    names->Add("st", ZYDIS_REGISTER_ST0);
    for (int i = 0; i < 8; ++i)
      names->Add("st(" + std::to_string(i) + ")", static_cast<ZydisRegister>(ZYDIS_REGISTER_ST0 + i));
    return names;
  }();
  return *table;
}

// Our spellings beside the encoder's own names: the condition codes under every name, and the forms that
// stand for another instruction.
constexpr struct {
  std::string_view alias, name;
} kAliases[] = {
    {"ja", "jnbe"},       {"jae", "jnb"},       {"jc", "jb"},         {"jnae", "jb"},        {"jnc", "jnb"},
    {"je", "jz"},         {"jne", "jnz"},       {"jg", "jnle"},       {"jge", "jnl"},        {"jna", "jbe"},
    {"jng", "jle"},       {"jnge", "jl"},       {"jpe", "jp"},        {"jpo", "jnp"},        {"loopz", "loope"},
    {"loopnz", "loopne"}, {"sal", "shl"},       {"seta", "setnbe"},   {"setae", "setnb"},    {"setc", "setb"},
    {"setnae", "setb"},   {"setnc", "setnb"},   {"sete", "setz"},     {"setne", "setnz"},    {"setg", "setnle"},
    {"setge", "setnl"},   {"setna", "setbe"},   {"setng", "setle"},   {"setnge", "setl"},    {"setpe", "setp"},
    {"setpo", "setnp"},   {"cmova", "cmovnbe"}, {"cmovae", "cmovnb"}, {"cmovc", "cmovb"},    {"cmovnae", "cmovb"},
    {"cmovnc", "cmovnb"}, {"cmove", "cmovz"},   {"cmovne", "cmovnz"}, {"cmovg", "cmovnle"},  {"cmovge", "cmovnl"},
    {"cmovna", "cmovbe"}, {"cmovng", "cmovle"}, {"cmovnge", "cmovl"}, {"finit", "fninit"},   {"fstsw", "fnstsw"},
    {"fstcw", "fnstcw"},  {"fclex", "fnclex"},  {"fsave", "fnsave"},  {"fstenv", "fnstenv"}, {"wait", "fwait"},
};

const CaseBlindTable<ZydisMnemonic>& Mnemonics() {
  static const auto* table = [] {
    auto* names =
        new CaseBlindTable<ZydisMnemonic>(ZYDIS_MNEMONIC_MAX_VALUE + std::size(kAliases), ZYDIS_MNEMONIC_INVALID);
    for (int i = ZYDIS_MNEMONIC_INVALID + 1; i <= ZYDIS_MNEMONIC_MAX_VALUE; ++i) {
      const auto mnemonic = static_cast<ZydisMnemonic>(i);
      if (const char* name = ZydisMnemonicGetString(mnemonic)) names->Add(name, mnemonic);
    }
    for (const auto& [alias, name] : kAliases)
      if (const ZydisMnemonic mnemonic = names->Find(name); mnemonic != ZYDIS_MNEMONIC_INVALID)
        names->Add(alias, mnemonic);
    return names;
  }();
  return *table;
}

const CaseBlindTable<Prefix>& Prefixes() {
  static const auto* table = [] {
    constexpr struct {
      std::string_view name;
      Prefix prefix;
    } kPrefixes[] = {{"rep", Prefix::Rep},      {"repe", Prefix::Rep},     {"repz", Prefix::Rep},
                     {"repne", Prefix::Repne},  {"repnz", Prefix::Repne},  {"lock", Prefix::Lock},
                     {"cs", Prefix::SegmentCs}, {"ds", Prefix::SegmentDs}, {"es", Prefix::SegmentEs},
                     {"fs", Prefix::SegmentFs}, {"gs", Prefix::SegmentGs}, {"ss", Prefix::SegmentSs}};
    auto* names = new CaseBlindTable<Prefix>(std::size(kPrefixes), Prefix::None);
    for (const auto& [name, prefix] : kPrefixes) names->Add(name, prefix);
    return names;
  }();
  return *table;
}

}  // namespace

ZydisRegister FindRegister(std::string_view word) {
  if (word.empty() || word.size() > 7 || !IsLetter(word[0])) return ZYDIS_REGISTER_NONE;
  return Registers().Find(word);
}

int RegisterBytes(ZydisRegister reg) { return ZydisRegisterGetWidth(ZYDIS_MACHINE_MODE_LEGACY_32, reg) / 8; }

bool IsGeneralRegister(ZydisRegister reg) {
  const auto type = ZydisRegisterGetClass(reg);
  return type == ZYDIS_REGCLASS_GPR8 || type == ZYDIS_REGCLASS_GPR16 || type == ZYDIS_REGCLASS_GPR32;
}

bool IsSegmentRegister(ZydisRegister reg) { return ZydisRegisterGetClass(reg) == ZYDIS_REGCLASS_SEGMENT; }

Prefix FindPrefix(std::string_view word) {
  if (word.size() < 2 || word.size() > 5) return Prefix::None;
  return Prefixes().Find(word);
}

ZydisMnemonic FindMnemonic(std::string_view word) {
  if (word.empty() || word.size() > 20 || !IsLetter(word[0])) return ZYDIS_MNEMONIC_INVALID;
  return Mnemonics().Find(word);
}

bool IsBranch(ZydisMnemonic mnemonic, bool* shortOnly) {
  bool onlyShort = false;
  bool branch = false;
  switch (mnemonic) {
    case ZYDIS_MNEMONIC_JCXZ:
    case ZYDIS_MNEMONIC_JECXZ:
    case ZYDIS_MNEMONIC_LOOP:
    case ZYDIS_MNEMONIC_LOOPE:
    case ZYDIS_MNEMONIC_LOOPNE:
      onlyShort = branch = true;
      break;
    case ZYDIS_MNEMONIC_CALL:
    case ZYDIS_MNEMONIC_JMP:
    case ZYDIS_MNEMONIC_JB:
    case ZYDIS_MNEMONIC_JBE:
    case ZYDIS_MNEMONIC_JL:
    case ZYDIS_MNEMONIC_JLE:
    case ZYDIS_MNEMONIC_JNB:
    case ZYDIS_MNEMONIC_JNBE:
    case ZYDIS_MNEMONIC_JNL:
    case ZYDIS_MNEMONIC_JNLE:
    case ZYDIS_MNEMONIC_JNO:
    case ZYDIS_MNEMONIC_JNP:
    case ZYDIS_MNEMONIC_JNS:
    case ZYDIS_MNEMONIC_JNZ:
    case ZYDIS_MNEMONIC_JO:
    case ZYDIS_MNEMONIC_JP:
    case ZYDIS_MNEMONIC_JS:
    case ZYDIS_MNEMONIC_JZ:
      branch = true;
      break;
    default:
      break;
  }
  if (shortOnly) *shortOnly = onlyShort;
  return branch;
}

}  // namespace assembler
