// Assembles a large listing of the kind the compiler writes with the native GoAsm, from its file to the object's
// file, and sets the time per instruction against GNU as for MinGW on the same instructions: objdump reads our object
// back in AT&T syntax with a label only where a branch lands (see benchmarks/gnu_twin.h), and `i686-w64-mingw32-as
// -o gas.o gas.s` assembles that. Both run as processes, best of five. Then the same listing ten times as long, to
// show that the time grows with the length and no faster.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/file.h"
#include "benchmarks/buildtools/in_turn.h"
#include "benchmarks/gnu_twin.h"
#include "benchmarks/measure.h"
#include "benchmarks/program.h"

namespace {

struct Listing {
  std::string text;
  int instructions = 0;
};

// A function body as the compiler writes it: frame set-up, loads and stores of frame slots, arithmetic, local
// jumps, calls of the run-time and floating point. Slots and labels change from function to function.
Listing Generate(int functions) {
  Listing listing;
  int label = 0;
  auto code = [&](const std::string& instruction) {
    listing.text += "\t" + instruction + "\t\t;;; i5\r\n";
    ++listing.instructions;
  };
  for (int f = 0; f < functions; ++f) {
    const std::string name = "func" + std::to_string(f) + ".bench";
    const std::string slot = std::to_string(40 + 4 * (f % 50)), other = std::to_string(8 + 4 * (f % 7));
    listing.text += "align 16\r\n" + name + ":\r\n";
    for (const char* instruction : {"enter 8,0", "push esi", "push edi", "push ebx", "sub esp,220"}) code(instruction);
    for (int k = 0; k < 4; ++k) {
      const std::string target = "A." + std::to_string(++label);
      code("mov eax,d[ebp-" + slot + "]");
      code("add eax,d[ebp+" + other + "]");
      code("mov d[ebp-" + slot + "],eax");
      code("cmp eax," + std::to_string(k * 100));
      code("jle > " + target);
      code("push addr _literal.0029");
      code("call _PrintLine");
      code("add esp,4");
      code("fld q[ebp-" + slot + "]");
      code("fmul");
      code("fstp q[ebp-" + slot + "]");
      code("movsx eax,b[ebx+ecx*1+" + other + "]");
      listing.text += target + ":\r\n";
    }
    for (const char* instruction : {"lea esp,[ebp-20]", "pop ebx", "pop edi", "pop esi", "leave", "ret 8"})
      code(instruction);
  }
  return listing;
}

std::string Path(const char* name) { return std::string(KOVA_BENCH_DIR) + "/" + name; }

// One run of a program in the benchmark's folder, as a piece of work to time.
std::function<void()> Running(const std::vector<std::string>& arguments, const char* log) {
  return [arguments, log] {
    if (!bench::RunProgram(arguments, KOVA_BENCH_DIR, Path(log))) {
      std::fprintf(stderr, "assembler_bench: %s failed; see %s\n", arguments[0].c_str(), Path(log).c_str());
      std::exit(1);
    }
  };
}

std::function<void()> OurAssembly(const char* source) { return Running({KOVA_GOASM, "/ni", source}, "goasm.log"); }

}  // namespace

int main() {
  const Listing small = Generate(2000), large = Generate(20000);
  if (!base::WriteWholeFile(Path("small.asm"), small.text) || !base::WriteWholeFile(Path("large.asm"), large.text) ||
      !base::WriteWholeFile(Path("empty.asm"), ""))
    return 1;
  const double ours = bench::Seconds(OurAssembly("small.asm"));
  const std::optional<bench::GnuTwin> twin = bench::DisassembledTwin(KOVA_OBJDUMP, Path("small.obj"));
  if (!twin || twin->instructions != small.instructions || !base::WriteWholeFile(Path("gas.s"), twin->listing)) {
    std::fprintf(stderr, "assembler_bench: objdump did not read back the instructions of small.obj\n");
    return 1;
  }
  const double gnu = bench::Seconds(Running({KOVA_GNU_AS, "-o", "gas.o", "gas.s"}, "gas.log"));
  bench::Report("assembler: time per instruction, ours / GNU as (" + std::to_string(small.instructions) + ")",
                ours / small.instructions, gnu / twin->instructions, 1.0);
  // The start of the process is no time per instruction, and would flatter the large listing.
  const double start = bench::Seconds(OurAssembly("empty.asm"));
  const auto [once, tenTimes] = bench::SecondsInTurn(OurAssembly("small.asm"), OurAssembly("large.asm"));
  bench::Report("assembler: time per instruction, 10 times the listing / once", (tenTimes - start) / large.instructions,
                (once - start) / small.instructions, 1.1);
  return 0;
}
