// The assembler over any listing: it gives an object or line-numbered errors, and an object writes out whole.

#include "buildtools/assembler/assembler.h"
#include "tests/fuzz/entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const assembler::Result result = assembler::Assemble(fuzz::AsText(data, size));
  if (result.object) (void)object::WriteObject(*result.object);
  for (const assembler::Diagnostic& error : result.errors) (void)assembler::FormatDiagnostic(error, "fuzz.asm");
  return 0;
}
