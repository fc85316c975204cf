/* Counts the primes below ten million with the sieve of Eratosthenes, and prints the count and the best time of
   three runs. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int main(void) {
  enum { kSize = 10000000 };
  unsigned best = 0x7FFFFFFF;
  int count = 0;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    const unsigned start = GetTickCount();
    unsigned char* composite = calloc(kSize, 1);
    count = 0;
    for (int i = 2; i < kSize; ++i) {
      if (!composite[i]) {
        ++count;
        for (int j = i + i; j < kSize; j += i) composite[j] = 1;
      }
    }
    free(composite);
    const unsigned elapsed = GetTickCount() - start;
    if (elapsed < best) best = elapsed;
  }
  printf("result %d\nmsec %u\n", count, best);
  return 0;
}
