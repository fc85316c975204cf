/*
 * Turns instructions, operands and tags into lines of assembler text. Each Code() overload starts
 * a line with the mnemonic, adds its operands and closes it with the tag. Loads, stores, pushes
 * and calls are built on Code(), while jumps put their own line together so that a direction mark
 * can stand before the label. The text goes to the buffer that Listing has selected, so a line
 * must be ended before the next begins or the buffer is switched.
 */
#include "compiler/emit/emitter.h"

#include <algorithm>

#include "compiler/frontend/error.h"
#include "kxl/core/back_string.h"

namespace kova {
namespace {

#define KOVA_SPELLING(name, spelling) #spelling,
// Expanded from the same list as Ins, so an enumerator's number is the index of its spelling.
constexpr std::string_view kMnemonics[] = {KOVA_MNEMONICS(KOVA_SPELLING)};
#undef KOVA_SPELLING

// Indexed by Reg, so the order must follow that enumeration, with the empty name for None.
constexpr std::string_view kRegisterNames[] = {"",   "eax", "edx", "ebx", "ecx", "esi", "edi", "esp", "ebp",
                                               "al", "dl",  "bl",  "cl",  "ax",  "dx",  "bx",  "cx"};

// In the order of Direction's enumerators.
constexpr std::string_view kDirectionMarks[] = {"> ", ">> ", "< "};

// The first prefix that fits decides.
constexpr struct {
  // "do." must stay last, since "do.next." and "do.loop." begin with it too and would otherwise be
  // marked as backward.
  std::string_view prefix;
  Direction direction;
} kLabelFamilies[] = {{"do.next.", Direction::FarForward}, {"end.do.", Direction::FarForward},
                      {"do.loop.", Direction::FarForward}, {"else.", Direction::FarForward},
                      {"caser.", Direction::FarForward},   {"case.", Direction::FarForward},
                      {"do.", Direction::Backward}};

std::string_view Mnemonic(Ins ins) { return kMnemonics[static_cast<int>(ins)]; }
std::string_view NameOf(Reg reg) { return kRegisterNames[static_cast<int>(reg)]; }
std::string_view MarkOf(Direction direction) { return kDirectionMarks[static_cast<int>(direction)]; }

// Holds because in KOVA_MNEMONICS the x87 instructions, and no others, begin with "f".
bool IsX87(Ins ins) { return Mnemonic(ins).front() == 'f'; }
bool IsByte(Type type) { return type == Type::SByte || type == Type::UByte; }

// A GIANT is eight bytes only to the x87. An integer instruction moves one half of it, so at
// [ebp-8] fild gets "q[ebp-8]" but mov gets "d[ebp-8]".
std::string_view SizeLetter(Ins ins, Type type) {
  if (ins == Ins::Push || ins == Ins::Pop || ins == Ins::Lea) return "";
  if (IsNarrow(type)) return IsByte(type) ? "b" : "w";
  switch (type) {
    case Type::Giant:
      return IsX87(ins) ? "q" : "d";
    case Type::Double:
      return "q";
    case Type::LongDouble:
      return "t";
    case Type::String:
      return "";
    default:
      return "d";
  }
}

// The low byte or word of a register. Only the four accumulator halves have one.
Reg NarrowPart(Reg reg, Type type) {
  // Relies on Al to Cl and Ax to Cx standing in the same order as Eax to Ecx. Ebx lies two after
  // Eax, so for a word it gives the register two after Ax, which is Bx.
  if (reg < Reg::Eax || reg > Reg::Ecx) throw CompileError{Error::Compiler};
  const Reg first = IsByte(type) ? Reg::Al : Reg::Ax;
  return static_cast<Reg>(static_cast<int>(first) + static_cast<int>(reg) - static_cast<int>(Reg::Eax));
}

bool AddressUses(const Memory& memory, Reg reg) { return memory.base == reg || memory.index == reg; }

// Printable runs stand in quotes and all other bytes as numbers, since the assembler knows no escapes.
std::string LiteralToDbText(std::string_view bytes) {
  // Keeps an operand after db even when there are no bytes.
  if (bytes.empty()) return R"("")";
  const auto isPlain = [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; };
  std::string text;
  while (!bytes.empty()) {
    if (!text.empty()) text += ',';
    const size_t run = std::ranges::find_if_not(bytes, isPlain) - bytes.begin();
    if (run > 0) {
      Append(text, '"', bytes.substr(0, run), '"');
    } else {
      Append(text, "0x", Hex(bytes.front(), 2));
    }
    // A byte outside a run is taken singly. With a run of 0 nothing would be removed and the loop
    // would not end. The three bytes a"b become "a",0x22,"b".
    bytes.remove_prefix(std::max<size_t>(run, 1));
  }
  return text;
}

}  // namespace

void Emitter::BeginInstruction(Ins ins) { Append(target(), '\t', Mnemonic(ins), '\t'); }

void Emitter::AppendOperand(Ins ins, const Operand& operand) {
  std::string& line = target();
  if (const Reg* reg = std::get_if<Reg>(&operand.value)) return Append(line, NameOf(*reg));
  if (const int32_t* immediate = std::get_if<int32_t>(&operand.value)) return Append(line, *immediate);
  if (const auto* text = std::get_if<std::string_view>(&operand.value)) return Append(line, *text);

  const Memory& memory = std::get<Memory>(operand.value);
  // The label is written only when there is no base register.
  Append(line, SizeLetter(ins, memory.type), '[', memory.base != Reg::None ? NameOf(memory.base) : memory.label);
  if (memory.index != Reg::None) Append(line, '+', NameOf(memory.index));
  if (memory.scale != 0) Append(line, '*', memory.scale);
  // A negative displacement brings its own sign, and 0 is left out.
  if (memory.displacement > 0) line += '+';
  if (memory.displacement != 0) Append(line, memory.displacement);
  line += ']';
}

void Emitter::EndInstruction(Tag tag) {
  if (!tag.text.empty()) Append(target(), "\t\t", tag.lead, tag.text);
  EndLine();
}

void Emitter::Code(Ins ins, Tag tag) {
  BeginInstruction(ins);
  EndInstruction(tag);
}

void Emitter::Code(Ins ins, const Operand& operand, Tag tag) {
  // The two joins that PRINT and the expression compiler use go to the run-time's worker at once, which takes
  // the left operand first and frees both (mode 6).
  if (const auto* routine = std::get_if<std::string_view>(&operand.value); routine && ins == Ins::Call) {
    const bool leftInEbx = *routine == "%_concat.ubyte.a0.eq.a1.plus.a0.ss";
    if (leftInEbx || *routine == "%_concat.ubyte.a0.eq.a0.plus.a1.ss") {
      EmitAsm(leftInEbx ? "\tpush ebx" : "\tpush eax");
      EmitAsm(leftInEbx ? "\tpush eax" : "\tpush ebx");
      EmitAsm("\tpush 6");
      EmitAsm(leftInEbx ? "\tcall main.concat\t;;; i291" : "\tcall main.concat\t;;; i291a");
      // The caller drops the three arguments of four bytes each.
      return EmitAsm("\tadd esp,12");
    }
  }
  BeginInstruction(ins);
  AppendOperand(ins, operand);
  EndInstruction(tag);
}

void Emitter::Code(Ins ins, const Operand& destination, const Operand& source, Tag tag) {
  BeginInstruction(ins);
  AppendOperand(ins, destination);
  target() += ',';
  AppendOperand(ins, source);
  EndInstruction(tag);
}

void Emitter::Load(Reg destination, const Memory& source, Tag tag) {
  if (IsFloating(source.type)) return Code(Ins::Fld, source, tag);
  if (source.type == Type::Giant) return LoadGiant(destination, source, tag);
  if (!IsNarrow(source.type)) return Code(Ins::Mov, destination, source, tag);
  // Fills the whole register: a signed byte of -1 arrives as 0xFFFFFFFF, an unsigned byte of 255
  // as 0x000000FF.
  const bool isSigned = source.type == Type::SByte || source.type == Type::SShort;
  Code(isSigned ? Ins::Movsx : Ins::Movzx, destination, source, tag);
}

void Emitter::LoadGiant(Reg pair, const Memory& source, Tag tag) {
  const Reg high = HighHalf(pair);
  // The half whose register is part of the address must be loaded last. For eax:edx from [eax],
  // edx is read from [eax+4] first, and only then is eax overwritten.
  if (!AddressUses(source, pair)) {
    Code(Ins::Mov, pair, source, tag);
    Code(Ins::Mov, high, source.Plus(4));
  } else if (!AddressUses(source, high)) {
    Code(Ins::Mov, high, source.Plus(4));
    Code(Ins::Mov, pair, source, tag);
  } else {
    // Either half would overwrite a part of the address before the other is read.
    Code(Ins::Lea, high, source, "icode1");
    // The address now rests in the high register alone, so this call takes the first branch: the
    // low half is read through it, then it is replaced by its own value.
    LoadGiant(pair, At(high, 0, Type::Giant), tag);
  }
}

void Emitter::Store(const Memory& destination, Reg source, Tag tag) {
  if (IsFloating(destination.type)) return Code(Ins::Fstp, destination, tag);
  // A narrow value must be in one of the registers that NarrowPart() accepts; esi or edi ends in a
  // compiler error.
  Code(Ins::Mov, destination, IsNarrow(destination.type) ? NarrowPart(source, destination.type) : source, tag);
  if (destination.type == Type::Giant) Code(Ins::Mov, destination.Plus(4), HighHalf(source));
}

void Emitter::Push(const Operand& value, Type type, Tag tag) {
  // The stack grows downwards, so pushing the upper half first leaves the value laid out as in
  // memory. The operand must be a register or memory, since std::get throws for anything else.
  if (type == Type::Giant) {
    const Reg* pair = std::get_if<Reg>(&value.value);
    Code(Ins::Push, pair ? Operand(HighHalf(*pair)) : Operand(std::get<Memory>(value.value).Plus(4)));
  }
  Code(Ins::Push, value, tag);
}

void Emitter::Jump(Ins jump, std::string_view label, Tag tag) {
  BeginInstruction(jump);
  // A conditional jump to "else.3" is written with ">> else.3", one to "do.3" with "< do.3". An
  // unconditional jump or a label of no listed family gets no mark.
  const auto* family = std::ranges::find_if(kLabelFamilies, [&](auto& f) { return label.starts_with(f.prefix); });
  if (jump != Ins::Jmp && family != std::end(kLabelFamilies)) target() += MarkOf(family->direction);
  target() += label;
  EndInstruction(tag);
}

void Emitter::Jump(Ins jump, LocalLabel label, Tag tag, Direction direction) {
  BeginInstruction(jump);
  Append(target(), MarkOf(direction), label);
  EndInstruction(tag);
}

void Emitter::EmitAlignedLabel(std::string_view label) {
  EmitAsm("align 16");
  EmitLabel(label);
}

void Emitter::EmitStringData(std::string_view label, std::string_view text) {
  constexpr size_t kHeaderSize = 16, kLongestOperand = 128, kBytesPerPiece = 32;
  const std::string bytes = kxl::BackStringToBinString(text);
  // Gives 1 to 8 zeros, so at least one follows the text and the size stays a multiple of 8. Five
  // bytes get 3 zeros, and eight bytes get 8.
  const size_t zeros = 8 - bytes.size() % 8;

  // The header's second word is 0, which tells the run-time never to free or change the object.
  EmitAsm(';');
  // These four words are the 16 bytes of kHeaderSize: the first is the size of the whole object,
  // the third the text's length. The label comes after them, so it addresses the first character.
  EmitAsm("dd ", kHeaderSize + bytes.size() + zeros, ", 0, ", bytes.size(), ", 0x80130001");
  EmitLabel(label);
  // The limit applies to the operand as written, which can be longer than the bytes it stands for.
  if (const std::string whole = LiteralToDbText(bytes); whole.size() <= kLongestOperand) {
    EmitAsm("db\t", whole);
  } else {
    for (size_t at = 0; at < bytes.size(); at += kBytesPerPiece) {
      EmitAsm("db\t", LiteralToDbText(std::string_view(bytes).substr(at, kBytesPerPiece)));
    }
  }
  EmitAsm("db\t", zeros, " dup 0");
}

}  // namespace kova
