#include "editor/text/char_map.h"

#include <cstdio>

namespace quade {

int MoveCell(int code, CellMove move) {
  const int row = code / 16, column = code % 16;
  int next = code;
  switch (move) {
    case CellMove::Left:
      next = code - 1;
      break;
    case CellMove::Right:
      next = code + 1;
      break;
    case CellMove::Up:
      next = code - 16;
      break;
    case CellMove::Down:
      next = code + 16;
      break;
    case CellMove::RowStart:
      next = row * 16;
      break;
    case CellMove::RowEnd:
      next = row * 16 + 15;
      break;
    case CellMove::ColumnTop:
      next = column;
      break;
    case CellMove::ColumnBottom:
      next = 15 * 16 + column;
      break;
  }
  return next >= 0 && next <= 255 ? next : code;
}

std::string AltCodeText(int code) {
  char text[16];
  std::snprintf(text, sizeof text, " Alt + 0%03d", code);
  return text;
}

}  // namespace quade
