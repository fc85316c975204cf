// The structured statements that are open at the current line.

#pragma once

#include <vector>

#include "compiler/frontend/token.h"
#include "compiler/frontend/type.h"

namespace kova {

enum class BlockKind { None, If, Do, For, Select };

// What the items of a CASE line are tested for.
enum class CaseTest { Value, True, False };

struct Block {
  BlockKind kind = BlockKind::None;
  int number = 0;          // in its labels; no two blocks of a program share one
  bool inLastArm = false;  // past ELSE, CASE ELSE or CASE ALL

  // FOR: the loop's variable, and the hidden one that holds the STEP, if any.
  // SELECT: the hidden variable that holds the selector. After an error in the opening line they may be missing.
  Token variable;
  Token step;
  Token limit;                  // FOR: the hidden variable that holds the limit
  Type countType = Type::None;  // FOR: in which the loop counts

  CaseTest test = CaseTest::Value;
  bool allArms = false;  // SELECT CASE ALL
  int caseCount = 0;
};

struct Nesting {
  std::vector<Block> blocks;  // the innermost last
  bool inSub = false;
  bool errorReported = false;

  bool IsAnythingOpen() const { return inSub || !blocks.empty(); }
};

// Abandons a line without a report.
struct LineSkipped {};

}  // namespace kova
