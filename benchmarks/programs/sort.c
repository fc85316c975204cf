/* Sorts 300,000 numbers from a fixed sequence with a quicksort that keeps its pending parts on a stack of its own,
   and prints a check of the order and the best time of three runs. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int main(void) {
  const int n = 300000;
  int* data = malloc(sizeof(int) * n);
  int lows[64], highs[64];
  unsigned best = 0x7FFFFFFF;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    int seed = 1;
    for (int i = 0; i < n; ++i) {
      seed = (seed * 75 + 74) % 65537;
      data[i] = seed;
    }
    const unsigned start = GetTickCount();
    int top = 0;
    lows[0] = 0;
    highs[0] = n - 1;
    while (top >= 0) {
      int lo = lows[top], hi = highs[top];
      --top;
      /* Split around the middle element, push the larger part and go on with the smaller one, so that the stack
         holds at most one part for each halving. */
      while (lo < hi) {
        const int pivot = data[(lo + hi) / 2];
        int i = lo, j = hi;
        while (i <= j) {
          while (data[i] < pivot) ++i;
          while (data[j] > pivot) --j;
          if (i <= j) {
            const int swap = data[i];
            data[i] = data[j];
            data[j] = swap;
            ++i;
            --j;
          }
        }
        ++top;
        if (j - lo < hi - i) {
          lows[top] = i;
          highs[top] = hi;
          hi = j;
        } else {
          lows[top] = lo;
          highs[top] = j;
          lo = i;
        }
      }
    }
    const unsigned elapsed = GetTickCount() - start;
    if (elapsed < best) best = elapsed;
  }
  int ordered = 1;
  for (int i = 1; i < n; ++i)
    if (data[i - 1] > data[i]) ordered = 0;
  printf("result %d %d %d %d\nmsec %u\n", ordered, data[0], data[n / 2], data[n - 1], best);
  return 0;
}
