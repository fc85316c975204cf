/* Multiplies two matrices of 200 by 200 numbers of double precision, and prints the sum of the product's elements
   and the best time of three runs. The elements are small whole numbers, so the sum is exact. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int main(void) {
  const int n = 200;
  double* a = malloc(sizeof(double) * n * n);
  double* b = malloc(sizeof(double) * n * n);
  double* c = NULL;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      a[i * n + j] = (i + j) % 7;
      b[i * n + j] = (i - j + n) % 5;
    }
  }
  unsigned best = 0x7FFFFFFF;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    const unsigned start = GetTickCount();
    free(c);
    c = calloc(n * n, sizeof(double));
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        double sum = 0;
        for (int k = 0; k < n; ++k) sum = sum + a[i * n + k] * b[k * n + j];
        c[i * n + j] = sum;
      }
    }
    const unsigned elapsed = GetTickCount() - start;
    if (elapsed < best) best = elapsed;
  }
  double total = 0;
  for (int i = 0; i < n * n; ++i) total = total + c[i];
  printf("result %lld\nmsec %u\n", (long long)total, best);
  return 0;
}
