// The operand parser.

#include "buildtools/assembler/operands.h"

#include "buildtools/assembler/isa.h"
#include "buildtools/assembler/text.h"

namespace assembler {

namespace {

// Running result of one ParseSum call, filled term by term. ParseMemory copies all five fields
// into the operand, while ParseOperand takes only `value` and `symbol`, as no register is added
// outside brackets. `symbol` is a view into the parsed text, so it lives no longer than that text.
struct Sum {
  ZydisRegister base = ZYDIS_REGISTER_NONE;
  ZydisRegister index = ZYDIS_REGISTER_NONE;
  uint8_t scale = 0;
  int64_t value = 0;
  std::string_view symbol;
};

bool IsScale(int64_t n) { return n == 1 || n == 2 || n == 4 || n == 8; }

// Blanks may stand anywhere between the terms of a sum ("[esi + ecx+4]").
void SkipBlanks(std::string_view& text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
}

// Gives a register the first role that fits: unscaled it becomes the base if that is free,
// otherwise the index. In "[esi*4+ecx]" esi goes to the index with scale 4 and ecx to the base; in
// "[esi+ecx]" ecx finds the base taken and becomes the index with scale 1. A scaled register never
// falls back to the base, so "[eax*2+ebx*2]" fails although the base is still free.
bool AddRegister(Sum& sum, ZydisRegister reg, int64_t scale, std::string& error) {
  if (!IsGeneralRegister(reg) || RegisterBytes(reg) != 4) {
    error = "only 32-bit registers can address memory";
    return false;
  }
  if (scale == 1 && sum.base == ZYDIS_REGISTER_NONE) {
    sum.base = reg;
  } else if (sum.index == ZYDIS_REGISTER_NONE) {
    sum.index = reg;
    sum.scale = static_cast<uint8_t>(scale);
  } else {
    error = "too many registers in one address";
    return false;
  }
  return true;
}

// Reads one signed term a round until the text is used up. `registersAllowed` is true for the
// inside of brackets. On failure `sum` may hold the terms read so far, so callers must not use it.
bool ParseSum(std::string_view text, bool registersAllowed, Sum& sum, std::string& error) {
  SkipBlanks(text);
  if (text.empty()) {
    error = "operand missing";
    return false;
  }
  bool first = true;
  // Reported once the whole sum is read, so that "eax ebx" is called a missing operator.
  bool registerOutside = false;
  while (true) {
    SkipBlanks(text);
    bool negative = false;
    // Only the first term may come without a sign. A sign before it counts too, so "-4" gives -4.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
      negative = text.front() == '-';
      text.remove_prefix(1);
      SkipBlanks(text);
    } else if (!first) {
      error = "expected + or - in \"" + std::string(text) + "\"";
      return false;
    }
    first = false;
    int64_t number = 0;
    ZydisRegister reg = ZYDIS_REGISTER_NONE;
    std::string_view name;
    // A character is tested before words because a quote is no word character. Its byte is taken
    // as unsigned, so it counts from 0 to 255: 'A' adds 65.
    if (text.size() >= 3 && text[0] == '\'' && text[2] == '\'') {
      number = static_cast<unsigned char>(text[1]);
      text.remove_prefix(3);
    } else {
      const size_t length = WordLength(text);
      if (length == 0) {
        error = "unexpected \"" + std::string(text.substr(0, 1)) + "\" in operand";
        return false;
      }
      const std::string_view word = text.substr(0, length);
      text.remove_prefix(length);
      if (IsDigit(word[0])) {
        const auto parsed = ParseNumber(word);
        if (!parsed) {
          error = "bad number \"" + std::string(word) + "\"";
          return false;
        }
        // The register look-up comes before the name, so a register's spelling can never be used
        // as a label in a sum. From here on at most one of `reg` and `name` is set; when neither
        // is, the term is the constant in `number`.
        number = *parsed;
      } else if ((reg = FindRegister(word)) == ZYDIS_REGISTER_NONE) {
        if (!IsNameStart(word[0])) {
          error = "bad name \"" + std::string(word) + "\"";
          return false;
        }
        name = word;
      }
    }
    SkipBlanks(text);
    // A scale joins a register and a number in either order.
    if (!text.empty() && text.front() == '*') {
      text.remove_prefix(1);
      SkipBlanks(text);
      const size_t length = WordLength(text);
      const std::string_view word = text.substr(0, length);
      text.remove_prefix(length);
      const ZydisRegister other = FindRegister(word);
      const auto factor = ParseNumber(word);
      // For "ecx*4" the factor moves into `number`; for "4*ecx" `number` already holds 4 and only
      // `reg` is set. Either way AddRegister gets the scale in `number`.
      if (reg != ZYDIS_REGISTER_NONE && factor && IsScale(*factor)) {
        number = *factor;
      } else if (reg == ZYDIS_REGISTER_NONE && name.empty() && other != ZYDIS_REGISTER_NONE && IsScale(number)) {
        reg = other;
      } else if (reg == ZYDIS_REGISTER_NONE && name.empty() && factor) {
        // Two constants are simply multiplied, so "4*8" adds 32. The unsigned product wraps, where
        // a signed overflow would be undefined. Only one "*" is read per term: in "2*3*4" the
        // second one fails as a missing + or -.
        number = static_cast<int64_t>(static_cast<uint64_t>(number) * static_cast<uint64_t>(*factor));
      } else {
        error = "a scale is 1, 2, 4 or 8 times a register";
        return false;
      }
    } else if (reg != ZYDIS_REGISTER_NONE) {
      // A register without a scale counts as scale 1, which is what lets AddRegister make it the
      // base.
      number = 1;
    }
    if (reg != ZYDIS_REGISTER_NONE) {
      if (!registersAllowed) {
        registerOutside = true;
      } else if (negative) {
        error = "a register cannot be subtracted";
        return false;
      } else if (!AddRegister(sum, reg, number, error)) {
        return false;
      }
    } else if (!name.empty()) {
      // `symbol` has room for a single name and no sign, so differences such as "L1-L2" are
      // refused here.
      if (negative || !sum.symbol.empty()) {
        error = "an address may add one name";
        return false;
      }
      sum.symbol = name;
    } else {
      // Constant sums wrap around as the machine's own arithmetic does; the encoder checks the width later.
      const uint64_t magnitude = static_cast<uint64_t>(number);
      // Subtracting adds the two's complement: "8-12" adds 2^64-12 to 8 and wraps to -4.
      sum.value = static_cast<int64_t>(static_cast<uint64_t>(sum.value) + (negative ? 0 - magnitude : magnitude));
    }
    SkipBlanks(text);
    if (text.empty()) break;
  }
  if (registerOutside) {
    error = "a register cannot stand in a sum outside brackets";
    return false;
  }
  return true;
}

// Returns the size in bytes, or 0 for an unknown word, which ParseMemory turns into an error.
int SizeOfLetter(std::string_view word) {
  constexpr struct {
    std::string_view name;
    int bytes;
  } kSizes[] = {{"b", 1},    {"w", 2},     {"d", 4},     {"q", 8},      {"t", 10},     {"byte", 1},
                {"word", 2}, {"dword", 4}, {"qword", 8}, {"tword", 10}, {"tbyte", 10}, {"oword", 16}};
  for (const auto& [name, bytes] : kSizes)
    if (EqualsIgnoringCase(word, name)) return bytes;
  return 0;
}

// Needs a trimmed text that holds a "[", as ParseOperand ensures. It peels the head from its right
// end: "dword ptr fs:[eax]" loses "fs:", then "ptr", and "dword" is left to give size 4. Segment
// and size are stored before the sum is read, so a failed call can leave them set.
bool ParseMemory(std::string_view text, Operand& operand, std::string& error) {
  // Everything before the bracket: a size and a segment, in that order, each optional.
  const size_t open = text.find('[');
  std::string_view head = TrimBlanks(text.substr(0, open));
  if (text.back() != ']') {
    error = "text after \"]\"";
    return false;
  }
  if (!head.empty() && head.back() == ':') {
    head.remove_suffix(1);
    const size_t blank = head.find_last_of(" \t");
    const std::string_view segmentName = head.substr(blank == std::string_view::npos ? 0 : blank + 1);
    operand.segment = FindRegister(segmentName);
    if (!IsSegmentRegister(operand.segment)) {
      error = "bad segment \"" + std::string(segmentName) + "\"";
      return false;
    }
    head = TrimBlanks(head.substr(0, head.size() - segmentName.size()));
  }
  // The length test keeps a lone "ptr" in the head, where it is then reported as a bad size.
  if (head.size() > 3 && EqualsIgnoringCase(head.substr(head.size() - 3), "ptr"))
    head = TrimBlanks(head.substr(0, head.size() - 3));
  // With an empty head the size stays 0 from the reset in ParseOperand, leaving the choice to the
  // instruction.
  if (!head.empty() && (operand.size = SizeOfLetter(head)) == 0) {
    error = "bad size \"" + std::string(head) + "\" before \"[\"";
    return false;
  }
  // The text ends in "]" and has "[" before it, so the length cannot go below zero; "[]" gives an
  // empty text, which ParseSum reports as a missing operand.
  const std::string_view inside = text.substr(open + 1, text.size() - open - 2);
  if (inside.find_first_of("[]") != std::string_view::npos) {
    error = "brackets inside brackets";
    return false;
  }
  Sum sum;
  if (!ParseSum(inside, true, sum, error)) return false;
  operand.kind = OperandKind::Memory;
  operand.base = sum.base;
  operand.index = sum.index;
  operand.scale = sum.scale;
  operand.value = sum.value;
  operand.symbol = sum.symbol;
  return true;
}

}  // namespace

// Tries the forms in a fixed order: brackets, a lone register, then a sum. The register has to be
// tried before the sum, because ParseSum refuses registers outside brackets. The reset lets one
// Operand be used again without keeping fields of the previous one.
bool ParseOperand(std::string_view text, bool branch, Operand& operand, std::string& error) {
  operand = Operand{};
  text = TrimBlanks(text);
  if (text.empty()) {
    error = "operand missing";
    return false;
  }
  if (text.find('[') != std::string_view::npos) return ParseMemory(text, operand, error);

  if (const ZydisRegister reg = FindRegister(text); reg != ZYDIS_REGISTER_NONE) {
    operand.kind = OperandKind::Register;
    operand.reg = reg;
    return true;
  }
  bool address = false;
  // The blank after "addr" is required, so that a label such as "address1" stays a name.
  if (text.size() > 5 && EqualsIgnoringCase(text.substr(0, 4), "addr") && IsBlank(text[4])) {
    address = true;
    text = TrimBlanks(text.substr(5));
  } else if (branch) {
    // Direction marks are hints of the writer; every target gets a full displacement.
    while (!text.empty() && (text.front() == '>' || text.front() == '<')) text.remove_prefix(1);
  }
  Sum sum;
  if (!ParseSum(text, false, sum, error)) return false;
  operand.value = sum.value;
  operand.symbol = sum.symbol;
  // Only a name without "addr" becomes a jump target. A plain number stays an immediate even for a
  // branch, and so does "addr L".
  operand.kind = branch && !address && !operand.symbol.empty() ? OperandKind::Target : OperandKind::Immediate;
  return true;
}

}  // namespace assembler
