// The statement loop, sections, labels and the settling of names.

#include "buildtools/assembler/assembler.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>

#include "buildtools/assembler/encoder.h"
#include "buildtools/assembler/isa.h"
#include "buildtools/assembler/macros.h"
#include "buildtools/assembler/operands.h"
#include "buildtools/assembler/text.h"

namespace assembler {

namespace {

constexpr size_t kMostErrors = 100;
// Far more than any program's data, and little enough to hold in memory.
constexpr size_t kMostSectionBytes = size_t{1} << 28;
// The largest boundary that align takes: a page.
constexpr int64_t kMostAlignment = 4096;
constexpr int64_t kLowest = -(int64_t{1} << 31);
constexpr int64_t kHighest = (int64_t{1} << 32) - 1;

enum class SectionKind { Code, Constant, Data };

struct Section {
  std::string name;
  SectionKind kind;
  std::vector<uint8_t> bytes;
  bool labelled = false;
};

struct Label {
  std::string_view name;  // in the listing, or in the names that the assembly keeps
  int section = -1;       // -1 while no line defines it
  uint32_t offset = 0;
  int line = 0;
};

enum class FixupKind { Absolute32, Relative32, Relative8 };

struct Fixup {
  int section;
  uint32_t offset;  // of the field
  FixupKind kind;
  uint32_t label;  // its number among the labels
  int64_t addend;
  int line;
};

// The local jump labels of the compiler restart in every object, so they stay out of the public names.
bool IsLocalLabel(std::string_view name) {
  if (name.size() < 3 || name[0] != 'A' || name[1] != '.') return false;
  for (char c : name.substr(2))
    if (!IsDigit(c)) return false;
  return true;
}

bool IsDataWord(std::string_view word, int* bytes = nullptr) {
  constexpr struct {
    std::string_view name;
    int size;
  } kData[] = {{"db", 1}, {"dw", 2}, {"dd", 4}, {"dq", 8}};
  for (const auto& [name, size] : kData) {
    if (EqualsIgnoringCase(word, name)) {
      if (bytes) *bytes = size;
      return true;
    }
  }
  return false;
}

// "1.5", "-2.5e3": a real number for dd (single) and dq (double) lines.
bool IsRealNumber(std::string_view item) {
  if (!item.empty() && (item[0] == '-' || item[0] == '+')) item.remove_prefix(1);
  if (item.empty() || !IsDigit(item[0]) || item.find_first_of(".eE") == std::string_view::npos) return false;
  if (item.size() > 2 && (item[1] == 'x' || item[1] == 'X')) return false;
  return item.find_first_not_of("0123456789.eE+-") == std::string_view::npos;
}

void PutReal(std::vector<uint8_t>& bytes, int size, std::string_view item) {
  const double value = std::strtod(std::string(item).c_str(), nullptr);
  uint8_t raw[8];
  if (size == 4) {
    const float single = static_cast<float>(value);
    std::memcpy(raw, &single, 4);
  } else {
    std::memcpy(raw, &value, 8);
  }
  bytes.insert(bytes.end(), raw, raw + size);
}

uint8_t PrefixByte(Prefix prefix) {
  switch (prefix) {
    case Prefix::Rep:
      return 0xF3;
    case Prefix::Repne:
      return 0xF2;
    case Prefix::Lock:
      return 0xF0;
    case Prefix::SegmentCs:
      return 0x2E;
    case Prefix::SegmentDs:
      return 0x3E;
    case Prefix::SegmentEs:
      return 0x26;
    case Prefix::SegmentFs:
      return 0x64;
    case Prefix::SegmentGs:
      return 0x65;
    case Prefix::SegmentSs:
      return 0x36;
    case Prefix::None:
      break;
  }
  return 0;
}

// What an instruction line made: its bytes and the fixups of its fields, at offsets from its start, kept in the
// pools of the assembly. A listing repeats most of its lines, and the same line always makes the same, as long as
// no name in it changes its define.
struct Replay {
  uint32_t firstByte, bytes;
  uint32_t firstFixup, fixups;
};

class Assembly {
 public:
  explicit Assembly(std::string_view listing) : listing_(listing) { EnterSection(".text", SectionKind::Code); }

  void Line(int number, std::string_view text);
  Result Finish();

 private:
  void Statement(std::string_view text);
  void DefineLabel(std::string_view name);
  void EnterSection(std::string_view name, SectionKind kind);
  void Align(std::string_view operand);
  void Data(int size, std::string_view operands);
  void DataItem(int size, std::string_view item);
  void Instructions(std::string_view text);
  void Remember(std::string_view text, uint32_t start, size_t firstFixup);
  void Repeat(const Replay& replay);
  void EmitInstruction(const Instruction& instruction);
  uint32_t Mention(std::string_view name);
  void AddFixup(uint32_t offset, FixupKind kind, std::string_view symbol, int64_t addend);
  bool InRange(int64_t value);
  void Fail(std::string message);

  std::vector<uint8_t>& Bytes() { return sections_[current_].bytes; }
  uint32_t Here() { return static_cast<uint32_t>(Bytes().size()); }

  std::string_view listing_;
  int line_ = 0;
  std::vector<Section> sections_;
  int current_ = 0;
  // In the order of first mention, which is the order of the symbol table.
  std::deque<Label> labels_;
  // The names that do not stand in the listing, but in the text of a define. A deque, so that they never move.
  std::deque<std::string> ownNames_;
  ViewTable labelNumbers_;
  std::vector<Fixup> fixups_;
  std::vector<Diagnostic> errors_;
  Macros macros_;
  Encoder encoder_;
  // Kept from line to line for their buffers.
  Instruction instruction_;
  std::vector<std::string_view> pieces_;
  int failures_ = 0;
  // By the line's statement. The names of the remembered lines tell which define forgets them all.
  ViewTable replayNumbers_;
  std::vector<Replay> replays_;
  std::vector<uint8_t> replayBytes_;
  std::vector<Fixup> replayFixups_;
  ViewTable replayedNames_;
};

void Assembly::Fail(std::string message) {
  ++failures_;
  if (errors_.size() < kMostErrors)
    errors_.push_back({line_, std::move(message)});
  else if (errors_.size() == kMostErrors)
    errors_.push_back({line_, "too many errors; the rest are not shown"});
}

bool Assembly::InRange(int64_t value) {
  if (value >= kLowest && value <= kHighest) return true;
  Fail("number " + std::to_string(value) + " does not fit in 32 bits");
  return false;
}

// The label's number, which a line mentions for the first time or again.
uint32_t Assembly::Mention(std::string_view name) {
  if (const uint32_t found = labelNumbers_.Find(name); found != ViewTable::kNone) return found;
  const auto number = static_cast<uint32_t>(labels_.size());
  const bool inListing = std::less_equal<>{}(listing_.data(), name.data()) &&
                         std::less_equal<>{}(name.data() + name.size(), listing_.data() + listing_.size());
  labels_.push_back({inListing ? name : ownNames_.emplace_back(name)});
  labelNumbers_.Add(labels_.back().name);
  return number;
}

void Assembly::EnterSection(std::string_view name, SectionKind kind) {
  for (size_t i = 0; i < sections_.size(); ++i) {
    if (sections_[i].name == name) {
      if (sections_[i].kind != kind) Fail("section '" + std::string(name) + "' changes its kind");
      current_ = static_cast<int>(i);
      return;
    }
  }
  sections_.push_back({std::string(name), kind, {}});
  current_ = static_cast<int>(sections_.size() - 1);
}

void Assembly::DefineLabel(std::string_view name) {
  if (name.empty() || !IsNameStart(name[0])) {
    Fail("bad label \"" + std::string(name) + "\"");
    return;
  }
  Label& label = labels_[Mention(name)];
  if (label.section >= 0) {
    Fail("label " + std::string(name) + " is defined twice, first on line " + std::to_string(label.line));
    return;
  }
  label.section = current_;
  label.offset = Here();
  label.line = line_;
  sections_[current_].labelled = true;
}

void Assembly::AddFixup(uint32_t offset, FixupKind kind, std::string_view symbol, int64_t addend) {
  fixups_.push_back({current_, offset, kind, Mention(symbol), addend, line_});
}

void Assembly::Line(int number, std::string_view text) {
  line_ = number;
  // A listing whose lines end in carriage returns alone would read as one line, a comment perhaps, and
  // assemble to nothing.
  if (const size_t cr = text.find('\r'); cr != std::string_view::npos && cr + 1 < text.size()) {
    Fail("carriage return without a line feed; lines end in CR LF or LF");
    return;
  }
  std::string_view statement = TrimBlanks(StripComment(text));
  if (statement.empty()) return;
  if (statement[0] == '#') {
    std::string error;
    const int changes = macros_.Changes();
    if (!macros_.Directive(statement, line_, error)) Fail(error);
    if (macros_.Changes() != changes && replayedNames_.Find(macros_.LastChanged()) != ViewTable::kNone) {
      replayNumbers_.Clear();
      replays_.clear();
      replayBytes_.clear();
      replayFixups_.clear();
      replayedNames_.Clear();
    }
    return;
  }
  if (macros_.Skipping()) return;
  Statement(statement);
}

// statement = label ":" [statement] | section | "align" N | [name] data | instruction | name
void Assembly::Statement(std::string_view text) {
  if (const uint32_t found = replayNumbers_.Find(text); found != ViewTable::kNone) {
    Repeat(replays_[found]);
    return;
  }
  std::string_view word, rest;
  while (true) {
    const size_t length = WordLength(text);
    if (length == 0) {
      Fail("unexpected \"" + std::string(text.substr(0, 1)) + "\"");
      return;
    }
    word = text.substr(0, length);
    rest = TrimBlanks(text.substr(length));
    if (rest.empty() || rest[0] != ':') break;
    DefineLabel(word);
    text = TrimBlanks(rest.substr(1));
    if (text.empty()) return;
  }

  if (word[0] == '.') {
    if (!rest.empty()) {
      Fail("text after " + std::string(word));
    } else if (EqualsIgnoringCase(word, ".code")) {
      EnterSection(".text", SectionKind::Code);
    } else if (EqualsIgnoringCase(word, ".const")) {
      EnterSection(".rdata", SectionKind::Constant);
    } else if (EqualsIgnoringCase(word, ".data")) {
      EnterSection(".data", SectionKind::Data);
    } else {
      Fail("unknown directive " + std::string(word));
    }
    return;
  }
  // data section 'NAME'
  if (EqualsIgnoringCase(word, "data") && rest.size() > 7 && EqualsIgnoringCase(rest.substr(0, 7), "section")) {
    const std::string_view quoted = TrimBlanks(rest.substr(7));
    if (quoted.size() < 3 || quoted.front() != '\'' || quoted.back() != '\'' ||
        quoted.substr(1, quoted.size() - 2).find('\'') != std::string_view::npos) {
      Fail("a data section is named in single quotes");
      return;
    }
    EnterSection(quoted.substr(1, quoted.size() - 2), SectionKind::Data);
    return;
  }
  if (EqualsIgnoringCase(word, "align")) {
    Align(rest);
    return;
  }
  int size = 0;
  if (IsDataWord(word, &size)) {
    Data(size, rest);
    return;
  }
  // A data label has no colon: "name dd 5".
  const size_t second = WordLength(rest);
  if (second > 0 && IsDataWord(rest.substr(0, second), &size) && (second == rest.size() || IsBlank(rest[second]))) {
    DefineLabel(word);
    Data(size, TrimBlanks(rest.substr(second)));
    return;
  }
  if (FindPrefix(word) != Prefix::None || FindMnemonic(word) != ZYDIS_MNEMONIC_INVALID) {
    const uint32_t start = Here();
    const size_t firstFixup = fixups_.size(), labels = labels_.size();
    const int failures = failures_;
    Instructions(text);
    // A line that names a label first is mostly a jump forward to a label of its own, which no other line
    // repeats; remembered, such lines would only crowd the lines that recur.
    if (failures_ == failures && labels_.size() == labels) Remember(text, start, firstFixup);
    return;
  }
  if (rest.empty()) {
    DefineLabel(word);
    return;
  }
  Fail("unknown instruction \"" + std::string(word) + "\"");
}

// align N: 12 is the alignment of ten-byte reals in data and counts as 4. Code is padded with no-operation
// instructions, since execution may run through the gap into a loop head.
void Assembly::Align(std::string_view operand) {
  const auto value = ParseNumber(operand);
  if (!value || *value <= 0) {
    Fail("align needs a number");
    return;
  }
  int64_t boundary = *value == 12 ? 4 : *value;
  if ((boundary & (boundary - 1)) != 0) {
    Fail("align " + std::string(operand) + " is no power of two");
    return;
  }
  if (boundary > kMostAlignment) {
    Fail("align " + std::string(operand) + " is more than " + std::to_string(kMostAlignment));
    return;
  }
  const size_t gap = (boundary - Here() % boundary) % boundary;
  if (gap == 0) return;
  const size_t start = Bytes().size();
  Bytes().resize(start + gap, 0);
  if (sections_[current_].kind == SectionKind::Code) ZydisEncoderNopFill(Bytes().data() + start, gap);
}

// data = item { "," item }, item = "text" | N "dup" (? | value) | ? | value, value = number | name [+-number]
void Assembly::Data(int size, std::string_view operands) {
  SplitOperands(operands, pieces_);
  if (pieces_.empty()) {
    Fail("data line without a value");
    return;
  }
  for (std::string_view item : pieces_) DataItem(size, item);
}

void Assembly::DataItem(int size, std::string_view item) {
  std::vector<uint8_t>& bytes = Bytes();
  if (item.empty()) {
    Fail("empty data item");
    return;
  }
  if (item[0] == '"' || item[0] == '\'') {
    if (item.size() < 2 || item.back() != item[0]) {
      Fail("text without its closing quote");
      return;
    }
    if (size != 1) {
      Fail("text stands only in db lines");
      return;
    }
    bytes.insert(bytes.end(), item.begin() + 1, item.end() - 1);
    return;
  }
  if (item == "?") {
    bytes.resize(bytes.size() + size, 0);
    return;
  }
  // N dup value
  const size_t count = WordLength(item);
  const std::string_view after = TrimBlanks(item.substr(count));
  if (after.size() > 3 && EqualsIgnoringCase(after.substr(0, 3), "dup") && IsBlank(after[3])) {
    const auto repeat = ParseNumber(item.substr(0, count));
    const std::string_view value = TrimBlanks(after.substr(3));
    if (!repeat || *repeat < 0) {
      Fail("bad count before dup");
      return;
    }
    if (*repeat > static_cast<int64_t>((kMostSectionBytes - bytes.size()) / size)) {
      Fail("a section holds at most 256 MB");
      return;
    }
    if (value == "?") {
      bytes.resize(bytes.size() + *repeat * size, 0);
      return;
    }
    const auto fill = ParseNumber(value);
    if (!fill || !InRange(*fill)) {
      if (!fill) Fail("dup takes ? or a number");
      return;
    }
    for (int64_t i = 0; i < *repeat; ++i)
      for (int b = 0; b < size; ++b) bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(*fill) >> (8 * b)));
    return;
  }
  if ((size == 4 || size == 8) && IsRealNumber(item)) {
    PutReal(bytes, size, item);
    return;
  }
  Operand operand;
  std::string error;
  if (!ParseOperand(item, false, operand, error)) {
    Fail(error);
    return;
  }
  if (operand.kind != OperandKind::Immediate) {
    Fail("data takes numbers and names, not registers or memory");
    return;
  }
  if (!operand.symbol.empty()) {
    if (size != 4) {
      Fail("an address takes a dd");
      return;
    }
    AddFixup(Here(), FixupKind::Absolute32, operand.symbol, 0);
  } else if (size < 8) {
    const int64_t low = -(int64_t{1} << (8 * size - 1)), high = (int64_t{1} << (8 * size)) - 1;
    if (operand.value < low || operand.value > high) {
      Fail("number " + std::to_string(operand.value) + " does not fit in " + std::to_string(size) + " bytes");
      return;
    }
  }
  for (int b = 0; b < size; ++b) bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(operand.value) >> (8 * b)));
}

// instruction = { prefix } mnemonic [ operand { "," operand } ]. "push" and "pop" take a list of operands,
// each its own instruction.
void Assembly::Instructions(std::string_view text) {
  Instruction& instruction = instruction_;
  instruction.prefixes.clear();
  instruction.operands.clear();
  while (true) {
    const size_t length = WordLength(text);
    const std::string_view word = text.substr(0, length);
    const Prefix prefix = length ? FindPrefix(word) : Prefix::None;
    if (prefix == Prefix::None) break;
    instruction.prefixes.push_back(prefix);
    text = TrimBlanks(text.substr(length));
  }
  if (text.empty()) {
    // A prefix on a line of its own applies to the instruction of the next line.
    for (Prefix prefix : instruction.prefixes) Bytes().push_back(PrefixByte(prefix));
    return;
  }
  const size_t length = WordLength(text);
  instruction.name = text.substr(0, length);
  instruction.mnemonic = FindMnemonic(instruction.name);
  if (instruction.mnemonic == ZYDIS_MNEMONIC_INVALID) {
    Fail("unknown instruction \"" + std::string(instruction.name) + "\"");
    return;
  }
  const std::string_view operandText = text.substr(length);
  if (!operandText.empty() && !IsBlank(operandText[0])) {
    Fail("unexpected \"" + std::string(operandText.substr(0, 1)) + "\" after " + std::string(instruction.name));
    return;
  }
  const bool branch = IsBranch(instruction.mnemonic);
  std::vector<std::string_view>& pieces = pieces_;
  SplitOperands(operandText, pieces);
  // The operands' names view these texts, so they stay until the instruction is emitted.
  std::vector<std::string> expanded;
  for (std::string_view& piece : pieces) {
    // A define never replaces a jump target or the name after "addr": a function's exit label may be
    // spelt like a variable's define.
    const bool wholeName = WordLength(piece) == piece.size();
    const bool exempt = (branch && wholeName) ||
                        (piece.size() > 5 && EqualsIgnoringCase(piece.substr(0, 4), "addr") && IsBlank(piece[4]));
    if (exempt) continue;
    if (std::optional<std::string> replaced = macros_.Expand(piece)) {
      if (expanded.empty()) expanded.reserve(pieces.size());
      expanded.push_back(std::move(*replaced));
      piece = expanded.back();
    }
  }
  for (std::string_view piece : pieces) {
    Operand operand;
    std::string error;
    if (!ParseOperand(piece, branch, operand, error)) {
      Fail(error);
      return;
    }
    if (!InRange(operand.value)) return;
    instruction.operands.push_back(operand);
  }
  const bool list = instruction.mnemonic == ZYDIS_MNEMONIC_PUSH || instruction.mnemonic == ZYDIS_MNEMONIC_POP;
  if (list && instruction.operands.size() > 1) {
    Instruction one = instruction;
    for (const Operand& operand : instruction.operands) {
      one.operands = {operand};
      EmitInstruction(one);
    }
    return;
  }
  EmitInstruction(instruction);
}

// The text here is a whole statement, so that the next line of the same text finds it before it is parsed.
void Assembly::Remember(std::string_view text, uint32_t start, size_t firstFixup) {
  const Replay replay{static_cast<uint32_t>(replayBytes_.size()), Here() - start,
                      static_cast<uint32_t>(replayFixups_.size()), static_cast<uint32_t>(fixups_.size() - firstFixup)};
  replayBytes_.insert(replayBytes_.end(), Bytes().begin() + start, Bytes().end());
  for (size_t i = firstFixup; i < fixups_.size(); ++i) {
    replayFixups_.push_back(fixups_[i]);
    replayFixups_.back().offset -= start;
  }
  for (size_t at = 0; at < text.size();) {
    const size_t length = std::max<size_t>(WordLength(text.substr(at)), 1);
    const std::string_view word = text.substr(at, length);
    if (IsNameStart(word[0]) && replayedNames_.Find(word) == ViewTable::kNone) replayedNames_.Add(word);
    at += length;
  }
  replayNumbers_.Add(text);
  replays_.push_back(replay);
}

// The labels of the fixups were mentioned when the line was first read, so the symbols keep their order.
void Assembly::Repeat(const Replay& replay) {
  const uint32_t start = Here();
  const auto bytes = replayBytes_.begin() + replay.firstByte;
  Bytes().insert(Bytes().end(), bytes, bytes + replay.bytes);
  for (uint32_t i = 0; i < replay.fixups; ++i) {
    Fixup fixup = replayFixups_[replay.firstFixup + i];
    fixup.section = current_;
    fixup.offset += start;
    fixup.line = line_;
    fixups_.push_back(fixup);
  }
}

void Assembly::EmitInstruction(const Instruction& instruction) {
  Encoding encoding;
  std::string error;
  if (!encoder_.Encode(instruction, encoding, error)) {
    Fail(error);
    return;
  }
  const uint32_t start = Here();
  Bytes().insert(Bytes().end(), encoding.bytes.begin(), encoding.bytes.begin() + encoding.length);
  auto putField = [&](int8_t field, int64_t value) {
    for (int b = 0; b < 4; ++b)
      Bytes()[start + field + b] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * b));
  };
  for (const Operand& operand : instruction.operands) {
    if (NeedsDisplacementField(operand)) putField(encoding.displacementField, operand.value);
    if (operand.symbol.empty()) continue;
    switch (operand.kind) {
      case OperandKind::Memory:
        AddFixup(start + encoding.displacementField, FixupKind::Absolute32, operand.symbol, operand.value);
        break;
      case OperandKind::Immediate:
        putField(encoding.immediateField, operand.value);
        AddFixup(start + encoding.immediateField, FixupKind::Absolute32, operand.symbol, operand.value);
        break;
      case OperandKind::Target:
        AddFixup(start + encoding.targetField, encoding.targetBytes == 1 ? FixupKind::Relative8 : FixupKind::Relative32,
                 operand.symbol, operand.value);
        break;
      case OperandKind::Register:
        break;
    }
  }
}

uint32_t Characteristics(SectionKind kind) {
  switch (kind) {
    case SectionKind::Code:
      return object::flags::CodeSection;
    case SectionKind::Constant:
      return object::flags::ConstantData;
    case SectionKind::Data:
      return object::flags::WritableData;
  }
  return 0;
}

Result Assembly::Finish() {
  if (const int open = macros_.Unclosed()) {
    line_ = open;
    Fail("#ifdef without #endif");
  }

  // A jump within its own section needs no linker; everything else does.
  std::vector<const Fixup*> relocations;
  for (const Fixup& fixup : fixups_) {
    const Label& target = labels_[fixup.label];
    std::vector<uint8_t>& bytes = sections_[fixup.section].bytes;
    if (fixup.kind == FixupKind::Absolute32) {
      relocations.push_back(&fixup);
      continue;
    }
    const int fieldBytes = fixup.kind == FixupKind::Relative8 ? 1 : 4;
    if (target.section != fixup.section) {
      if (fixup.kind == FixupKind::Relative8) {
        line_ = fixup.line;
        Fail("a short jump needs a target in its own section: " + std::string(target.name));
        continue;
      }
      for (int b = 0; b < 4; ++b)
        bytes[fixup.offset + b] = static_cast<uint8_t>(static_cast<uint64_t>(fixup.addend) >> (8 * b));
      relocations.push_back(&fixup);
      continue;
    }
    const int64_t distance =
        static_cast<int64_t>(target.offset) + fixup.addend - (static_cast<int64_t>(fixup.offset) + fieldBytes);
    if (fieldBytes == 1 && (distance < -128 || distance > 127)) {
      line_ = fixup.line;
      Fail("short jump to " + std::string(target.name) + " is out of reach");
      continue;
    }
    for (int b = 0; b < fieldBytes; ++b)
      bytes[fixup.offset + b] = static_cast<uint8_t>(static_cast<uint64_t>(distance) >> (8 * b));
  }
  Result result;
  if (!errors_.empty()) {
    result.errors = std::move(errors_);
    return result;
  }

  object::Object out;
  std::vector<int16_t> sectionNumbers(sections_.size(), object::Undefined);
  for (size_t i = 0; i < sections_.size(); ++i) {
    Section& section = sections_[i];
    if (section.bytes.empty() && !section.labelled) continue;
    object::Section written{.name = section.name, .characteristics = Characteristics(section.kind), .alignment = 16};
    written.data = std::move(section.bytes);
    sectionNumbers[i] = out.AddSection(std::move(written));
  }
  std::vector<uint32_t> symbolIndex;  // by label number
  symbolIndex.reserve(labels_.size());
  out.symbols.reserve(labels_.size());
  for (const Label& label : labels_) {
    object::Symbol symbol;
    symbol.name = std::string(label.name);
    if (label.section >= 0) {
      symbol.section = sectionNumbers[label.section];
      symbol.value = label.offset;
      symbol.storage = IsLocalLabel(label.name) ? object::StorageClass::Static : object::StorageClass::External;
      if (sections_[label.section].kind == SectionKind::Code) symbol.type = 0x20;
    }
    symbolIndex.push_back(out.AddSymbol(std::move(symbol)));
  }
  for (const Fixup* fixup : relocations) {
    object::Relocation relocation;
    relocation.offset = fixup->offset;
    relocation.symbol = symbolIndex[fixup->label];
    relocation.kind =
        fixup->kind == FixupKind::Absolute32 ? object::RelocationKind::Absolute32 : object::RelocationKind::Relative32;
    out.sections[sectionNumbers[fixup->section] - 1].relocations.push_back(relocation);
  }
  result.object = std::move(out);
  return result;
}

}  // namespace

Result Assemble(std::string_view listing) {
  Assembly assembly(listing);
  int number = 0;
  while (!listing.empty()) {
    const size_t end = listing.find('\n');
    std::string_view line = listing.substr(0, end);
    listing.remove_prefix(end == std::string_view::npos ? listing.size() : end + 1);
    assembly.Line(++number, line);
  }
  return assembly.Finish();
}

std::string FormatDiagnostic(const Diagnostic& diagnostic, std::string_view file) {
  std::string text = diagnostic.line > 0 ? "Line " + std::to_string(diagnostic.line) + " " : "";
  for (char c : diagnostic.message) text.push_back(c == '(' ? '[' : c == ')' ? ']' : c);
  text += " (" + std::string(file) + ")";
  return text;
}

}  // namespace assembler
