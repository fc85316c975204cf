// The assembler: a listing of our dialect in, a COFF object out.
//
// A listing is one statement a line: a label, a directive, a data line or an instruction, with ";" comments.
// Every instruction has a fixed length whatever its names turn out to be (jumps always take a 32-bit
// displacement), so one pass lays out every section, and the names are settled at the end: a jump within its
// section is resolved here, everything else becomes a relocation. Every label is public except the local jump
// labels "A.n", which recur in every object; a name that no line defines is an external.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "buildtools/object/coff.h"

namespace assembler {

struct Diagnostic {
  int line = 0;  // 1-based; 0 for a fault of the whole listing
  std::string message;
};

struct Result {
  std::optional<object::Object> object;  // only when there are no errors
  std::vector<Diagnostic> errors;
};

Result Assemble(std::string_view listing);

// The form that the editor jumps to: "Line N message (FILE)". Brackets in the message become square ones,
// since the file is what stands between the first "(" and the first ")".
std::string FormatDiagnostic(const Diagnostic& diagnostic, std::string_view file);

}  // namespace assembler
