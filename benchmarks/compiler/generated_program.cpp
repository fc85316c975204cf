/*
 * Draws a repeatable list of blocks for each function, then renders that one list as Kova text and
 * as C text. DescribeProgram settles the constants and the order of the blocks; KovaSource and
 * CSource only walk the result. KovaBlock and CBlock must change together, since the two compilers
 * get the same work only while each pair of cases writes the same statements.
 */
#include "benchmarks/compiler/generated_program.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/ascii.h"

namespace bench {
namespace {

// The blocks of every function, 45 lines of Kova, in an order that changes from function to function.
constexpr struct {
  BlockKind kind;
  // The kinds take 7, 5, 3, 1 and 1 Kova lines, so 4 * 7 + 2 * 5 + 1 * 3 + 3 * 1 + 1 * 1 gives the
  // 45.
  int count;
} kMix[] = {{BlockKind::CountedIf, 4},
            {BlockKind::Choice, 2},
            {BlockKind::While, 1},
            {BlockKind::Sum, 3},
            {BlockKind::Call, 1}};

// A fixed sequence, so that every run compiles the same program.
struct Draws {
  uint32_t state = 12345;
  int Next(int below) {
    state = state * 1103515245u + 12345u;
    // The upper half is used because the low bits of such a generator repeat after few steps. The
    // result lies in 0 to below - 1, so below must be positive.
    return static_cast<int>((state >> 16) % static_cast<uint32_t>(below));
  }
};

std::string N(int number) { return std::to_string(number); }

std::string Name(size_t function) { return "Work" + std::to_string(function); }

std::string KovaBlock(const Block& block, int function) {
  const std::string a = N(block.first), b = N(block.second);
  switch (block.kind) {
    case BlockKind::CountedIf:
      return base::Concat("  FOR i = 1 TO b + ", a, "\n    IF i > a THEN\n      total = total + i * ", b,
                          "\n    ELSE\n      total = total - (a + i)\n    END IF\n  NEXT i\n");
    case BlockKind::While:
      // The step is at least 1, so the total falls on each pass: a block of 3 and 4 takes off 4
      // while the total is above 300.
      return base::Concat("  DO WHILE total > ", N(block.first * 100), "\n    total = total - ", b, "\n  LOOP\n");
    case BlockKind::Choice:
      return base::Concat("  IF x < ", a, " THEN\n    x = x * 2 + total\n  ELSE\n    x = x - ", b, "\n  END IF\n");
    case BlockKind::Sum:
      return base::Concat("  x = (x + a) * ", a, " - b + ", b, "\n");
    case BlockKind::Call:
      // Function 0 has none before it and multiplies instead, which ends the chain of calls.
      if (function == 0) return base::Concat("  total = total + x * ", a, "\n");
      return base::Concat("  total = total + ", Name(function - 1), "(x, ", a, ")\n");
  }
  return "";
}

std::string CBlock(const Block& block, int function) {
  const std::string a = N(block.first), b = N(block.second);
  switch (block.kind) {
    case BlockKind::CountedIf:
      return base::Concat("  for (i = 1; i <= b + ", a, "; ++i) {\n    if (i > a)\n      total = total + i * ", b,
                          ";\n    else\n      total = total - (a + i);\n  }\n");
    case BlockKind::While:
      return base::Concat("  while (total > ", N(block.first * 100), ")\n    total = total - ", b, ";\n");
    case BlockKind::Choice:
      return base::Concat("  if (x < ", a, ")\n    x = x * 2 + total;\n  else\n    x = x - ", b, ";\n");
    case BlockKind::Sum:
      return base::Concat("  x = (x + a) * ", a, " - b + ", b, ";\n");
    case BlockKind::Call:
      if (function == 0) return base::Concat("  total = total + x * ", a, ";\n");
      return base::Concat("  total = total + ", Name(function - 1), "(x, ", a, ");\n");
  }
  return "";
}

}  // namespace

std::vector<Function> DescribeProgram(int functions) {
  Draws draws;
  std::vector<Function> program(functions);
  for (Function& function : program) {
    function.start = 1 + draws.Next(50);
    for (const auto& [kind, count] : kMix) {
      // Braces evaluate their parts from left to right, so first is drawn before second under any
      // compiler.
      for (int n = 0; n < count; ++n) function.blocks.push_back({kind, 1 + draws.Next(9), 1 + draws.Next(9)});
    }
    // A Fisher-Yates shuffle: position i swaps with one from 0 to i, itself included, hence the
    // bound i + 1.
    for (size_t i = function.blocks.size() - 1; i > 0; --i) {
      std::swap(function.blocks[i], function.blocks[draws.Next(static_cast<int>(i + 1))]);
    }
  }
  return program;
}

std::string KovaSource(const std::vector<Function>& program) {
  std::string source = "CONSOLE\nDECLARE FUNCTION Entry ()\n";
  for (size_t f = 0; f < program.size(); ++f) source += base::Concat("DECLARE FUNCTION ", Name(f), " (a, b)\n");
  // The entry calls the last function, and the Call blocks lead from there down to function 0. The
  // program must hold at least one function, or size() - 1 wraps round.
  source += base::Concat("\nFUNCTION Entry ()\n  PRINT ", Name(program.size() - 1), "(3, 4)\nEND FUNCTION\n\n");
  for (size_t f = 0; f < program.size(); ++f) {
    source += base::Concat("FUNCTION ", Name(f), " (a, b)\n  total = a + ", N(program[f].start), "\n  x = b\n");
    for (const Block& block : program[f].blocks) source += KovaBlock(block, static_cast<int>(f));
    source += "  RETURN total\nEND FUNCTION\n\n";
  }
  return source;
}

std::string CSource(const std::vector<Function>& program) {
  // With printf declared by hand, the C source includes no header.
  std::string source = "int printf(const char *format, ...);\n";
  for (size_t f = 0; f < program.size(); ++f) source += base::Concat("int ", Name(f), "(int a, int b);\n");
  source += base::Concat("\nint main(void) {\n  printf(\"%d\\n\", ", Name(program.size() - 1),
                         "(3, 4));\n  return 0;\n}\n\n");
  for (size_t f = 0; f < program.size(); ++f) {
    source +=
        base::Concat("int ", Name(f), "(int a, int b) {\n  int total = a + ", N(program[f].start), ", x = b, i;\n");
    for (const Block& block : program[f].blocks) source += CBlock(block, static_cast<int>(f));
    source += "  return total;\n}\n\n";
  }
  return source;
}

}  // namespace bench
