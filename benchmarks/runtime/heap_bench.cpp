// The run-time heap against the C library's on small strings, and appending to a temporary string, whose time must
// grow about in step with the length because the string is extended in its own block.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "benchmarks/measure.h"
#include "runtime/client/string.h"

namespace {

void* Allocate(uint32_t bytes) {
  void* object;
  asm volatile("call \"%%____malloc\"" : "=S"(object) : "0"(bytes) : "memory", "cc");
  return object;
}

void Free(void* object) { asm volatile("call \"%%____free\"" : "+S"(object) : : "memory", "cc"); }

char* Append(char* temporary, char* kept) {
  asm volatile("call \"%%_concat.string.a0.eq.a0.plus.a1.sv\""
               : "+a"(temporary), "+b"(kept)
               :
               : "ecx", "edx", "esi", "edi", "memory", "cc");
  return temporary;
}

void SmallStrings() {
  constexpr int kRounds = 200;
  constexpr int kHeld = 500;
  std::vector<void*> held(kHeld);
  const double ours = bench::Seconds([&] {
    for (int round = 0; round < kRounds; ++round) {
      for (int i = 0; i < kHeld; ++i) held[i] = Allocate(8 + i % 40);
      for (int i = kHeld - 1; i >= 0; --i) Free(held[i]);
    }
  });
  const double peer = bench::Seconds([&] {
    for (int round = 0; round < kRounds; ++round) {
      for (int i = 0; i < kHeld; ++i) held[i] = std::malloc(8 + i % 40);
      for (int i = kHeld - 1; i >= 0; --i) std::free(held[i]);
    }
  });
  bench::Report("allocate and free small strings / the C library's malloc and free", ours, peer, 1.0);
}

double AppendTime(int length) {
  kvr::String letter("x");
  return bench::Seconds([&] {
    char* line = nullptr;
    for (int i = 0; i < length; ++i) line = Append(line, letter.data());
    Free(line);
  });
}

}  // namespace

int main() {
  SmallStrings();
  bench::Report("append 100000 characters to a temporary / 10000 characters", AppendTime(100000), AppendTime(10000),
                12.0);
  return 0;
}
