// The Character Map's grid of the 256 codes of the ANSI code page, 16 to a row.

#pragma once

#include <string>

namespace quade {

enum class CellMove { Left, Right, Up, Down, RowStart, RowEnd, ColumnTop, ColumnBottom };

// The code that the move leads to; a move that would leave the grid keeps the code.
int MoveCell(int code, CellMove move);

// What the status bar says of a code: " Alt + 0065" for the letter A.
std::string AltCodeText(int code);

}  // namespace quade
