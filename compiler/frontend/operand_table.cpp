#include "compiler/frontend/operand_table.h"

namespace kova {

bool OperandTable::Load(std::string_view file) {
  if (file.size() < kFileSize) return false;
  bytes_ = file.substr(0, kFileSize);
  return true;
}

std::optional<OperandTypes> OperandTable::Find(OperatorClass operatorClass, Type left, Type right) const {
  if (Number(left) >= kTypes || Number(right) >= kTypes) return std::nullopt;
  const size_t word = (static_cast<size_t>(operatorClass) * kTypes + Number(left)) * kTypes + Number(right);
  const auto byte = [&](int i) { return static_cast<Type>(static_cast<uint8_t>(bytes_[4 * word + i])); };
  const OperandTypes types = {byte(3), byte(2), byte(1), byte(0)};
  // This also refuses a negative word, and keeps a damaged file from naming types that do not exist.
  for (const Type type : {types.left, types.right, types.operation, types.result}) {
    if (Number(type) >= kTypes) return std::nullopt;
  }
  return types;
}

}  // namespace kova
