/* Builds a text of 100,000 letters by adding one letter at a time, and prints a sum over the letters of every
   thousandth place and the best time of three runs, timed by the performance counter. The text grows by doubling
   its buffer. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int main(void) {
  LARGE_INTEGER frequency, start, finish;
  QueryPerformanceFrequency(&frequency);
  double best = 1e30;
  char* text = NULL;
  int length = 0;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    QueryPerformanceCounter(&start);
    free(text);
    int capacity = 16;
    text = malloc(capacity);
    length = 0;
    for (int i = 0; i < 100000; ++i) {
      if (length + 1 >= capacity) text = realloc(text, capacity *= 2);
      text[length++] = (char)(65 + i % 26);
      text[length] = 0;
    }
    QueryPerformanceCounter(&finish);
    const double elapsed = (double)(finish.QuadPart - start.QuadPart) * 1000 / (double)frequency.QuadPart;
    if (elapsed < best) best = elapsed;
  }
  int total = 0;
  for (int i = 0; i < length; i += 1000) total = total + text[i];
  printf("result %d\nmsec %.3f\n", length + total, best);
  return 0;
}
