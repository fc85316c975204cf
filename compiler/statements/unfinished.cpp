// Statements that this compiler does not compile yet. Each is refused as unimplemented.

#include "compiler/statements/statement.h"

namespace kova {

#define KOVA_UNFINISHED(name) \
  Token name(Compilation& c, Token) { c.Fail(Error::Unimplemented); }

KOVA_UNFINISHED(CompileAddressAssignment)

}  // namespace kova
