#include "compiler/frontend/type.h"

#include <algorithm>

namespace kova {
namespace {

const BuiltInType* FindBuiltInType(Type type) {
  const BuiltInType* found = std::ranges::find(kBuiltInTypes, type, &BuiltInType::type);
  return found != std::end(kBuiltInTypes) ? found : nullptr;
}

bool IsNumeric(Type type) { return IsNarrow(type) || IsInt32(type) || type == Type::Giant || IsFloating(type); }

// Whether every value of the one integer type is a value of the other too.
bool Holds(Type wide, Type narrow) {
  switch (wide) {
    case Type::SShort:
      return narrow == Type::SByte || narrow == Type::UByte;
    case Type::UShort:
      return narrow == Type::UByte;
    case Type::SLong:
      return IsNarrow(narrow);
    case Type::ULong:
      return narrow == Type::UByte || narrow == Type::UShort;
    default:
      return false;
  }
}

}  // namespace

std::string_view BuiltInTypeName(Type type) {
  const BuiltInType* builtIn = FindBuiltInType(type);
  return builtIn ? builtIn->name : "";
}

std::string_view TypeLowName(Type type) {
  const BuiltInType* builtIn = FindBuiltInType(type);
  return builtIn ? builtIn->lowName : "";
}

Assignment AssignConv(Type destination, Type source) {
  // A KLONG is just a machine word: it goes to and from every other type that fits in one, unchecked.
  const auto fitsInWord = [](Type type) { return IsNarrow(type) || IsWord(type); };
  if (destination == Type::KLong && fitsInWord(source)) return Assignment::AsItIs;
  if (source == Type::KLong && fitsInWord(destination)) return Assignment::AsItIs;
  if (IsNumeric(destination) && IsNumeric(source)) {
    return destination == source || Holds(destination, source) ? Assignment::AsItIs : Assignment::Converted;
  }
  return destination == source && (IsAddress(source) || source == Type::String) ? Assignment::AsItIs
                                                                                : Assignment::Refused;
}

}  // namespace kova
