// The peer of our assembler: GNU as on the very instructions of our object, in GNU's own syntax.
//
// objdump reads the code back as AT&T text, the syntax that GNU as parses fastest (its Intel syntax makes a
// symbol of every bracketed operand). A branch to an address becomes a branch to a label there, so that GNU as
// lays out the same instructions and no absolute jumps; a label stands only where some branch lands, so that
// GNU as keeps no symbol table that our listing does not have. The padding of alignment is dropped, since it
// is no instruction of the program.

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bench {

struct GnuTwin {
  std::string listing;
  int instructions = 0;
};

// From the text of "objdump -d --no-show-raw-insn" over an object.
GnuTwin TwinOfDisassembly(std::string_view disassembly);

// Runs objdump over the object; nothing when it fails or finds no code.
std::optional<GnuTwin> DisassembledTwin(const std::string& objdump, const std::string& object);

}  // namespace bench
