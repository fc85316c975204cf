// Cuts the code of a line into the pieces between which Format Text may add or remove blanks.
// It finds the tokens as the compiler does and cuts only between them, so respacing cannot change a program.

#pragma once

#include <string_view>
#include <vector>

namespace quade {

enum class PieceKind {
  Punctuation,  // one operator, bracket or separator that is spaced by a rule of its own
  Literal,      // a string or a character literal
  Word,         // a run of all other tokens with no blank between them, such as "&point[2].x"
  Assembly,     // ASM and the rest of the line
};

struct Piece {
  PieceKind kind;
  std::string_view text;
  bool followsBlank;
};

std::vector<Piece> CutIntoPieces(std::string_view code);

// The length of the number at the front of the text, without its type suffix; 0 when none begins there.
size_t NumberLength(std::string_view text);

// The length of the run of letters, digits and "_" at the front of the text.
size_t NameLength(std::string_view text);

}  // namespace quade
