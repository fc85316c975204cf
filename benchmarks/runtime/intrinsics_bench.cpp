// INSTR, called through kvr.dll as generated code calls it, against std::string_view::find on the same text: a
// long line of words searched for a word near its end, and for one that it does not hold.

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "benchmarks/measure.h"
#include "runtime/client/string.h"

namespace {

using Instr = uint32_t(char* s, char* find, int32_t start);

std::string Words(int count) {
  static const char* const kWords[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta"};
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += kWords[(i * 7 + i / 3) % 8];
    text += ' ';
  }
  return text;
}

void Measure(std::string_view what, Instr* instr, const kvr::String& text, const kvr::String& find) {
  constexpr int kRounds = 200;
  const std::string_view haystack = text.view(), needle = find.view();
  const double ours = bench::Seconds([&] {
    for (int i = 0; i < kRounds; ++i) bench::Keep(instr(text.data(), find.data(), 1));
  });
  const double peer = bench::Seconds([&] {
    for (int i = 0; i < kRounds; ++i) {
      const std::string_view h = haystack;
      bench::Keep(h.find(needle));
    }
  });
  bench::Report(what, ours, peer, 1.5);
}

}  // namespace

int main() {
  auto* instr =
      reinterpret_cast<Instr*>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kvr.dll"), "%_instr.vv")));
  if (!instr) return 1;
  const kvr::String text(Words(20000) + "omega");
  Measure("INSTR of a word at the end of 100 KB / string_view::find", instr, text, kvr::String("omega"));
  Measure("INSTR of a word that is missing / string_view::find", instr, text, kvr::String("kappa"));
  return 0;
}
