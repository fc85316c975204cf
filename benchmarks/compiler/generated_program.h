// One description of a large program of plain integer functions, written out twice: as a Kova source and as its C
// twin, so that the compiler is timed against a C compiler on the same work. It is made to be compiled, not run: the
// loops take long on the values that the arithmetic reaches.

#pragma once

#include <string>
#include <vector>

namespace bench {

enum class BlockKind {
  CountedIf,  // a FOR loop around an IF with an ELSE
  While,      // a DO WHILE loop that counts down
  Choice,     // an IF with an ELSE
  Sum,        // one line of arithmetic
  Call,       // a call of the function before
};

struct Block {
  BlockKind kind;
  int first, second;  // small constants, at least 1
};

// In Kova a function takes 52 lines, its declaration and the blank line after it included.
struct Function {
  int start;  // the constant that the running total starts from
  std::vector<Block> blocks;
};

std::vector<Function> DescribeProgram(int functions);
std::string KovaSource(const std::vector<Function>& program);
std::string CSource(const std::vector<Function>& program);

}  // namespace bench
