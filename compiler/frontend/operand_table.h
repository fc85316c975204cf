// The operand-type table, read from the install's copx.bin: for each class of operator and each pair of operand
// types, what is converted and in which type the work is done.

#pragma once

#include <optional>
#include <string>

#include "compiler/frontend/token.h"

namespace kova {

struct OperandTypes {
  Type left;  // what the operand is converted to, or Type::None to leave it
  Type right;
  Type operation;
  Type result;
};

// The file holds little-endian words by class, then left type, then right type. From its highest byte down, a word
// holds the members of OperandTypes; a negative word refuses the pair.
class OperandTable {
 public:
  static constexpr int kClasses = 12;
  static constexpr int kTypes = 16;
  static constexpr size_t kFileSize = size_t{4} * kClasses * kTypes * kTypes;

  // False, leaving the table all zeros, if the file is too short.
  bool Load(std::string_view file);

  // Nothing for a pair that is refused or lies outside the table. A unary operator has the left type None.
  std::optional<OperandTypes> Find(OperatorClass operatorClass, Type left, Type right) const;

 private:
  std::string bytes_ = std::string(kFileSize, '\0');
};

}  // namespace kova
