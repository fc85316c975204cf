// The encoder: the dialect's own forms first (the popping x87 forms without operands, the waiting x87
// forms, "int 3", "imul r,imm"), then a Zydis request, whose operand sizes are guessed in turn when the
// text leaves them open.

#include "buildtools/assembler/encoder.h"

#include <cstring>

#include "buildtools/assembler/text.h"

namespace assembler {

namespace {

// The value that stands in a field for a name until the caller writes the addend there. It needs all four
// bytes, so the encoder never picks a shorter field.
constexpr int64_t kStandIn = 0x40000000;

constexpr uint8_t kWait = 0x9B;

// The forms of the dialect that the encoder spells differently.
struct DialectForm {
  std::string_view name;
  ZydisMnemonic mnemonic;
  bool wait;         // an FWAIT goes first
  bool popsWithout;  // without operands the form is the popping one on st1 and st0
};

constexpr DialectForm kForms[] = {
    {"fadd", ZYDIS_MNEMONIC_FADDP, false, true},   {"faddp", ZYDIS_MNEMONIC_FADDP, false, true},
    {"fmul", ZYDIS_MNEMONIC_FMULP, false, true},   {"fmulp", ZYDIS_MNEMONIC_FMULP, false, true},
    {"fsub", ZYDIS_MNEMONIC_FSUBP, false, true},   {"fsubp", ZYDIS_MNEMONIC_FSUBP, false, true},
    {"fsubr", ZYDIS_MNEMONIC_FSUBRP, false, true}, {"fsubrp", ZYDIS_MNEMONIC_FSUBRP, false, true},
    {"fdiv", ZYDIS_MNEMONIC_FDIVP, false, true},   {"fdivp", ZYDIS_MNEMONIC_FDIVP, false, true},
    {"fdivr", ZYDIS_MNEMONIC_FDIVRP, false, true}, {"fdivrp", ZYDIS_MNEMONIC_FDIVRP, false, true},
    {"finit", ZYDIS_MNEMONIC_FNINIT, true, false}, {"fstsw", ZYDIS_MNEMONIC_FNSTSW, true, false},
    {"fstcw", ZYDIS_MNEMONIC_FNSTCW, true, false}, {"fclex", ZYDIS_MNEMONIC_FNCLEX, true, false},
    {"fsave", ZYDIS_MNEMONIC_FNSAVE, true, false}, {"fstenv", ZYDIS_MNEMONIC_FNSTENV, true, false},
    {"wait", ZYDIS_MNEMONIC_FWAIT, false, false},
};

// x87 comparisons and the exchange take st1 when no register is named.
bool TakesSt1WhenBare(ZydisMnemonic mnemonic) {
  switch (mnemonic) {
    case ZYDIS_MNEMONIC_FXCH:
    case ZYDIS_MNEMONIC_FCOM:
    case ZYDIS_MNEMONIC_FCOMP:
    case ZYDIS_MNEMONIC_FUCOM:
    case ZYDIS_MNEMONIC_FUCOMP:
    case ZYDIS_MNEMONIC_FFREE:
      return true;
    default:
      return false;
  }
}

// Instructions whose register operand says nothing about the size of their memory operand.
bool SizesDiffer(ZydisMnemonic mnemonic) {
  switch (mnemonic) {
    case ZYDIS_MNEMONIC_MOVSX:
    case ZYDIS_MNEMONIC_MOVZX:
    case ZYDIS_MNEMONIC_SHL:
    case ZYDIS_MNEMONIC_SHR:
    case ZYDIS_MNEMONIC_SAR:
    case ZYDIS_MNEMONIC_ROL:
    case ZYDIS_MNEMONIC_ROR:
    case ZYDIS_MNEMONIC_RCL:
    case ZYDIS_MNEMONIC_RCR:
    case ZYDIS_MNEMONIC_SHLD:
    case ZYDIS_MNEMONIC_SHRD:
    case ZYDIS_MNEMONIC_LEA:
    case ZYDIS_MNEMONIC_OUT:
    case ZYDIS_MNEMONIC_IN:
      return false;
    default:
      return true;
  }
}

ZydisInstructionAttributes PrefixAttribute(Prefix prefix) {
  switch (prefix) {
    case Prefix::Rep:
      return ZYDIS_ATTRIB_HAS_REP;
    case Prefix::Repne:
      return ZYDIS_ATTRIB_HAS_REPNE;
    case Prefix::Lock:
      return ZYDIS_ATTRIB_HAS_LOCK;
    case Prefix::SegmentCs:
      return ZYDIS_ATTRIB_HAS_SEGMENT_CS;
    case Prefix::SegmentDs:
      return ZYDIS_ATTRIB_HAS_SEGMENT_DS;
    case Prefix::SegmentEs:
      return ZYDIS_ATTRIB_HAS_SEGMENT_ES;
    case Prefix::SegmentFs:
      return ZYDIS_ATTRIB_HAS_SEGMENT_FS;
    case Prefix::SegmentGs:
      return ZYDIS_ATTRIB_HAS_SEGMENT_GS;
    case Prefix::SegmentSs:
      return ZYDIS_ATTRIB_HAS_SEGMENT_SS;
    case Prefix::None:
      break;
  }
  return 0;
}

ZydisInstructionAttributes SegmentAttribute(ZydisRegister segment) {
  switch (segment) {
    case ZYDIS_REGISTER_CS:
      return ZYDIS_ATTRIB_HAS_SEGMENT_CS;
    case ZYDIS_REGISTER_DS:
      return ZYDIS_ATTRIB_HAS_SEGMENT_DS;
    case ZYDIS_REGISTER_ES:
      return ZYDIS_ATTRIB_HAS_SEGMENT_ES;
    case ZYDIS_REGISTER_FS:
      return ZYDIS_ATTRIB_HAS_SEGMENT_FS;
    case ZYDIS_REGISTER_GS:
      return ZYDIS_ATTRIB_HAS_SEGMENT_GS;
    case ZYDIS_REGISTER_SS:
      return ZYDIS_ATTRIB_HAS_SEGMENT_SS;
    default:
      return 0;
  }
}

// An immediate is written as its bits: 0xFFFFFFFF in a 32-bit operation is -1, so that the encoder may take
// the short sign-extended form, as other assemblers do.
int64_t AsSigned(int64_t value, int bytes) {
  if (bytes <= 0 || bytes >= 8) return value;
  const int bits = bytes * 8;
  const int64_t span = int64_t{1} << bits;
  if (value >= span / 2 && value < span) return value - span;
  return value;
}

bool IsComparingString(ZydisMnemonic mnemonic) {
  switch (mnemonic) {
    case ZYDIS_MNEMONIC_CMPSB:
    case ZYDIS_MNEMONIC_CMPSW:
    case ZYDIS_MNEMONIC_CMPSD:
    case ZYDIS_MNEMONIC_SCASB:
    case ZYDIS_MNEMONIC_SCASW:
    case ZYDIS_MNEMONIC_SCASD:
      return true;
    default:
      return false;
  }
}

ZydisRegister StRegister(int i) { return static_cast<ZydisRegister>(ZYDIS_REGISTER_ST0 + i); }

// What the request's memory operands may measure when the text gives no size. The order is the guess:
// the common word first.
constexpr uint16_t kSizeGuesses[] = {4, 2, 1, 8, 10, 16, 6, 0, 14, 28, 94, 108, 512};

// Appends the bytes of a value to a key.
template <typename T>
void AddToKey(std::string& key, T value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Whether the operand's value shapes the encoding, rather than going into a field afterwards.
bool ValueDecides(const Operand& operand) {
  return operand.symbol.empty() && (operand.kind == OperandKind::Immediate ||
                                    (operand.kind == OperandKind::Memory && !NeedsDisplacementField(operand)));
}

}  // namespace

Encoder::Encoder() { ZydisDecoderInit(&decoder_, ZYDIS_MACHINE_MODE_LEGACY_32, ZYDIS_STACK_WIDTH_32); }

bool Encoder::Encode(const Instruction& instruction, Encoding& encoding, std::string& error) {
  key_.clear();
  for (char c : instruction.name) key_.push_back(LowerLetter(c));
  key_.push_back('\0');
  for (Prefix prefix : instruction.prefixes) AddToKey(key_, prefix);
  key_.push_back('\0');
  for (const Operand& operand : instruction.operands) {
    AddToKey(key_, operand.kind);
    AddToKey(key_, operand.reg);
    AddToKey(key_, operand.size);
    AddToKey(key_, operand.segment);
    AddToKey(key_, operand.base);
    AddToKey(key_, operand.index);
    AddToKey(key_, operand.scale);
    AddToKey(key_, operand.symbol.empty());
    AddToKey(key_, ValueDecides(operand) ? operand.value : 0);
  }
  if (const auto found = known_.find(std::string_view(key_)); found != known_.end()) {
    encoding = found->second;
    return true;
  }
  if (!EncodeAnew(instruction, encoding, error)) return false;
  known_.emplace(key_, encoding);
  return true;
}

bool Encoder::EncodeAnew(const Instruction& instruction, Encoding& encoding, std::string& error) {
  ZydisEncoderRequest request;
  std::memset(&request, 0, sizeof request);
  request.machine_mode = ZYDIS_MACHINE_MODE_LEGACY_32;
  // Without the hint the encoder takes a 16-bit address for [0], which is a byte shorter but not the form
  // that every other tool writes for fs:[0].
  request.address_size_hint = ZYDIS_ADDRESS_SIZE_HINT_32;
  request.mnemonic = instruction.mnemonic;
  for (Prefix prefix : instruction.prefixes) request.prefixes |= PrefixAttribute(prefix);

  std::vector<Operand> operands = instruction.operands;
  bool wait = false;
  for (const DialectForm& form : kForms) {
    if (!EqualsIgnoringCase(instruction.name, form.name)) continue;
    if (form.popsWithout && operands.empty()) {
      request.mnemonic = form.mnemonic;
      operands = {Operand{.kind = OperandKind::Register, .reg = StRegister(1)},
                  Operand{.kind = OperandKind::Register, .reg = StRegister(0)}};
    } else if (!form.popsWithout) {
      request.mnemonic = form.mnemonic;
      wait = form.wait;
    }
    break;
  }
  if (operands.empty() && TakesSt1WhenBare(request.mnemonic))
    operands = {Operand{.kind = OperandKind::Register, .reg = StRegister(1)}};
  // A breakpoint has a one-byte form of its own, which debuggers expect.
  if (request.mnemonic == ZYDIS_MNEMONIC_INT && operands.size() == 1 && operands[0].kind == OperandKind::Immediate &&
      operands[0].symbol.empty() && operands[0].value == 3) {
    request.mnemonic = ZYDIS_MNEMONIC_INT3;
    operands.clear();
  }
  if (request.mnemonic == ZYDIS_MNEMONIC_IMUL && operands.size() == 2 && operands[1].kind == OperandKind::Immediate)
    operands.insert(operands.begin() + 1, operands[0]);
  // These two do the same whichever operand comes first, and have only the memory-first form.
  if ((request.mnemonic == ZYDIS_MNEMONIC_TEST || request.mnemonic == ZYDIS_MNEMONIC_XCHG) && operands.size() == 2 &&
      operands[0].kind == OperandKind::Register && operands[1].kind == OperandKind::Memory)
    std::swap(operands[0], operands[1]);
  // On the comparing string instructions a plain repeat means "while equal".
  if ((request.prefixes & ZYDIS_ATTRIB_HAS_REP) && IsComparingString(request.mnemonic)) {
    request.prefixes &= ~ZYDIS_ATTRIB_HAS_REP;
    request.prefixes |= ZYDIS_ATTRIB_HAS_REPE;
  }
  if (operands.size() > ZYDIS_ENCODER_MAX_OPERANDS) {
    error = "too many operands";
    return false;
  }
  // The encoder's tables write some x87 forms with st0 named and some without; either spelling is accepted.
  std::vector<std::vector<Operand>> spellings = {operands};
  const bool x87 = !operands.empty() && operands.back().kind == OperandKind::Register &&
                   ZydisRegisterGetClass(operands.back().reg) == ZYDIS_REGCLASS_X87;
  if (x87 && operands.size() == 1)
    spellings.push_back({Operand{.kind = OperandKind::Register, .reg = StRegister(0)}, operands[0]});
  if (x87 && operands.size() == 2 && operands[0].reg == ZYDIS_REGISTER_ST0) spellings.push_back({operands[1]});

  // The exchange with eax has a one-byte form, which the encoder finds only with eax second.
  if (request.mnemonic == ZYDIS_MNEMONIC_XCHG && operands.size() == 2 && operands[0].kind == OperandKind::Register &&
      operands[1].kind == OperandKind::Register)
    spellings.push_back({operands[1], operands[0]});

  // The shortest spelling wins.
  bool found = false;
  for (const std::vector<Operand>& spelling : spellings) {
    Encoding candidate;
    if (EncodeSpelling(request, spelling, wait, candidate) && (!found || candidate.length < encoding.length)) {
      encoding = candidate;
      found = true;
    }
  }
  if (found) return true;
  error = "no form of \"" + Lower(instruction.name) + "\" takes these operands";
  return false;
}

bool Encoder::EncodeSpelling(ZydisEncoderRequest request, const std::vector<Operand>& operands, bool wait,
                             Encoding& encoding) {
  bool shortOnly = false;
  IsBranch(request.mnemonic, &shortOnly);
  // The width of the operation, for the reading of immediates, and the memory operand left without a size.
  int width = request.mnemonic == ZYDIS_MNEMONIC_PUSH ? 4 : 0;
  int unsized = -1;
  for (size_t i = 0; i < operands.size(); ++i) {
    const Operand& operand = operands[i];
    if (operand.kind == OperandKind::Register && IsGeneralRegister(operand.reg) && width == 0)
      width = RegisterBytes(operand.reg);
    if (operand.kind == OperandKind::Memory) {
      if (operand.size != 0 && width == 0) width = operand.size;
      if (operand.size == 0) unsized = static_cast<int>(i);
    }
  }

  request.operand_count = static_cast<ZyanU8>(operands.size());
  bool hasTarget = false;
  for (size_t i = 0; i < operands.size(); ++i) {
    const Operand& operand = operands[i];
    ZydisEncoderOperand& out = request.operands[i];
    switch (operand.kind) {
      case OperandKind::Register:
        out.type = ZYDIS_OPERAND_TYPE_REGISTER;
        out.reg.value = operand.reg;
        break;
      case OperandKind::Memory:
        out.type = ZYDIS_OPERAND_TYPE_MEMORY;
        out.mem.base = operand.base;
        out.mem.index = operand.index;
        out.mem.scale = operand.index == ZYDIS_REGISTER_NONE ? 0 : operand.scale;
        out.mem.displacement = NeedsDisplacementField(operand) ? kStandIn : AsSigned(operand.value, 4);
        out.mem.size = static_cast<ZyanU16>(operand.size);
        request.prefixes |= SegmentAttribute(operand.segment);
        break;
      case OperandKind::Immediate:
        out.type = ZYDIS_OPERAND_TYPE_IMMEDIATE;
        out.imm.s = operand.symbol.empty() ? AsSigned(operand.value, width) : kStandIn;
        break;
      case OperandKind::Target:
        out.type = ZYDIS_OPERAND_TYPE_IMMEDIATE;
        out.imm.s = 0;
        request.branch_type = shortOnly ? ZYDIS_BRANCH_TYPE_SHORT : ZYDIS_BRANCH_TYPE_NEAR;
        request.branch_width = shortOnly ? ZYDIS_BRANCH_WIDTH_8 : ZYDIS_BRANCH_WIDTH_32;
        hasTarget = true;
        break;
    }
  }
  // The counter of jcxz is chosen by the address size.
  if (request.mnemonic == ZYDIS_MNEMONIC_JCXZ) request.address_size_hint = ZYDIS_ADDRESS_SIZE_HINT_16;

  encoding = Encoding{};
  uint8_t offset = 0;
  if (wait) encoding.bytes[offset++] = kWait;
  ZyanUSize length = encoding.bytes.size() - offset;
  ZyanStatus status;
  if (unsized < 0) {
    status = ZydisEncoderEncodeInstruction(&request, encoding.bytes.data() + offset, &length);
  } else {
    // The register operand decides first; then the usual sizes in turn.
    status = ZYAN_STATUS_FAILED;
    if (width != 0 && SizesDiffer(request.mnemonic)) {
      request.operands[unsized].mem.size = static_cast<ZyanU16>(width);
      status = ZydisEncoderEncodeInstruction(&request, encoding.bytes.data() + offset, &length);
    }
    for (uint16_t size : kSizeGuesses) {
      if (ZYAN_SUCCESS(status)) break;
      length = encoding.bytes.size() - offset;
      request.operands[unsized].mem.size = size;
      status = ZydisEncoderEncodeInstruction(&request, encoding.bytes.data() + offset, &length);
    }
  }
  if (!ZYAN_SUCCESS(status)) return false;
  encoding.length = static_cast<uint8_t>(offset + length);

  bool needsFields = false;
  for (const Operand& operand : operands)
    needsFields |= (!operand.symbol.empty() && operand.kind != OperandKind::Target) || NeedsDisplacementField(operand);
  if (needsFields) {
    ZydisDecodedInstruction decoded;
    if (!ZYAN_SUCCESS(
            ZydisDecoderDecodeInstruction(&decoder_, nullptr, encoding.bytes.data() + offset, length, &decoded)))
      return false;
    for (const Operand& operand : operands) {
      if (operand.symbol.empty() && !NeedsDisplacementField(operand)) continue;
      // The stand-in value needs all four bytes, so a shorter field means an operand that cannot hold an
      // address, such as a 16-bit immediate.
      if (operand.kind == OperandKind::Memory) {
        if (decoded.raw.disp.size != 32) return false;
        encoding.displacementField = static_cast<int8_t>(offset + decoded.raw.disp.offset);
      } else if (operand.kind == OperandKind::Immediate) {
        if (decoded.raw.imm[0].size != 32) return false;
        encoding.immediateField = static_cast<int8_t>(offset + decoded.raw.imm[0].offset);
      }
    }
  }
  if (hasTarget) {
    encoding.targetBytes = shortOnly ? 1 : 4;
    encoding.targetField = static_cast<int8_t>(encoding.length - encoding.targetBytes);
  }
  return true;
}

}  // namespace assembler
