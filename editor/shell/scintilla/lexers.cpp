// The lexers that the editing component carries. The editor colours Kova itself and asks this DLL only for
// the assembler lexer, so the catalogue is one entry long.

#include <cstring>

#include "ILexer.h"
#include "LexerModule.h"
#include "Lexilla.h"

extern Lexilla::LexerModule lmAsm;

extern "C" Scintilla::ILexer5* LEXILLA_CALL CreateLexer(const char* name) {
  if (name && std::strcmp(name, lmAsm.languageName) == 0) return lmAsm.Create();
  return nullptr;
}
