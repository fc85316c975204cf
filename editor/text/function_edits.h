// The edits behind New, Delete, Clone and Import Function.
// They expect the usual layout of a source: the declarations at the top, the functions below them.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/text/functions.h"
#include "editor/text/lines.h"

namespace quade {

struct CheckedName {
  std::string_view name;     // without the return type
  std::string_view problem;  // the message for the user; empty for a good name
};
CheckedName CheckFunctionName(std::string_view entered, bool allowReturnType);

// Both are whole lines with their line ends. Empty means not found.
struct FunctionText {
  std::string declaration;
  std::string body;
};

FunctionText EmptyFunction(std::string_view typeAndName);
FunctionText ClonedFunction(std::string_view text, const FunctionBounds& function, std::string_view newName);
FunctionText ImportedFunction(std::string_view source, std::string_view name);

// The comment banner for a function of that name.
std::string FunctionHeader(std::string_view name);

// Edits are listed from the end of the text backwards, so that none moves the places of the others.
struct FunctionInsertion {
  std::vector<TextEdit> edits;
  size_t caret;  // the new FUNCTION line, once the edits are made
};

// `header` goes in front of the body: a banner or an empty line.
FunctionInsertion PlaceFunction(std::string_view text, const FunctionText& function, std::string_view header);

std::vector<TextEdit> RemoveFunction(std::string_view text, const FunctionBounds& function);

}  // namespace quade
