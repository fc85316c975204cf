/* Counts the ways to set twelve queens on a board of twelve squares a side without any two attacking each other,
   placing them row by row and taking back the last one at a dead end, and prints the count and the best time of
   three runs. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int main(void) {
  const int n = 12;
  unsigned best = 0x7FFFFFFF;
  int solutions = 0;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    const unsigned start = GetTickCount();
    /* column[row] is the column of the row's queen, or -1 before the row's first try. */
    int* column = calloc(n, sizeof(int));
    int* usedColumn = calloc(n, sizeof(int));
    int* usedUp = calloc(2 * n - 1, sizeof(int));
    int* usedDown = calloc(2 * n - 1, sizeof(int));
    solutions = 0;
    int row = 0;
    column[0] = -1;
    while (row >= 0) {
      int c = column[row];
      if (c >= 0) {
        usedColumn[c] = 0;
        usedUp[row + c] = 0;
        usedDown[row - c + n - 1] = 0;
      }
      ++c;
      while (c < n) {
        if (usedColumn[c] + usedUp[row + c] + usedDown[row - c + n - 1] == 0) break;
        ++c;
      }
      if (c < n) {
        column[row] = c;
        usedColumn[c] = 1;
        usedUp[row + c] = 1;
        usedDown[row - c + n - 1] = 1;
        if (row == n - 1) {
          ++solutions;
        } else {
          ++row;
          column[row] = -1;
        }
      } else {
        --row;
      }
    }
    free(column);
    free(usedColumn);
    free(usedUp);
    free(usedDown);
    const unsigned elapsed = GetTickCount() - start;
    if (elapsed < best) best = elapsed;
  }
  printf("result %d\nmsec %u\n", solutions, best);
  return 0;
}
