// Assembles a large listing of the kind the compiler writes, from its file to the object's file, and sets the
// time per instruction against GNU as on the same instructions in its own syntax; then the same listing four
// times as long, to show that the time grows with the length and no faster.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "base/file.h"
#include "benchmarks/buildtools/in_turn.h"
#include "benchmarks/measure.h"
#include "buildtools/assembler/assembler.h"

namespace {

struct Listing {
  std::string ours, gas;
  int instructions = 0;
};

// A function body as the compiler writes it: frame set-up, loads and stores of frame slots, arithmetic, local
// jumps, calls of the run-time and floating point. Slots and labels change from function to function.
Listing Generate(int functions) {
  Listing listing;
  listing.gas = ".intel_syntax noprefix\n.text\n";
  int label = 0;
  auto both = [&](const std::string& ours, const std::string& gas) {
    listing.ours += "\t" + ours + "\t\t;;; i5\r\n";
    listing.gas += "\t" + gas + "\n";
    ++listing.instructions;
  };
  for (int f = 0; f < functions; ++f) {
    const std::string name = "func" + std::to_string(f) + ".bench";
    const std::string slot = std::to_string(40 + 4 * (f % 50)), other = std::to_string(8 + 4 * (f % 7));
    listing.ours += "align 16\r\n" + name + ":\r\n";
    listing.gas += ".p2align 4\n" + name + ":\n";
    both("enter 8,0", "enter 8,0");
    both("push esi", "push esi");
    both("push edi", "push edi");
    both("push ebx", "push ebx");
    both("sub esp,220", "sub esp,220");
    for (int k = 0; k < 4; ++k) {
      const std::string target = "A." + std::to_string(++label);
      both("mov eax,d[ebp-" + slot + "]", "mov eax,DWORD PTR [ebp-" + slot + "]");
      both("add eax,d[ebp+" + other + "]", "add eax,DWORD PTR [ebp+" + other + "]");
      both("mov d[ebp-" + slot + "],eax", "mov DWORD PTR [ebp-" + slot + "],eax");
      both("cmp eax," + std::to_string(k * 100), "cmp eax," + std::to_string(k * 100));
      both("jle > " + target, "jle " + target);
      both("push addr _literal.0029", "push offset _literal.0029");
      both("call _PrintLine", "call _PrintLine");
      both("add esp,4", "add esp,4");
      both("fld q[ebp-" + slot + "]", "fld QWORD PTR [ebp-" + slot + "]");
      both("fmul", "fmulp st(1),st");
      both("fstp q[ebp-" + slot + "]", "fstp QWORD PTR [ebp-" + slot + "]");
      both("movsx eax,b[ebx+ecx*1+" + other + "]", "movsx eax,BYTE PTR [ebx+ecx*1+" + other + "]");
      listing.ours += target + ":\r\n";
      listing.gas += target + ":\n";
    }
    both("lea esp,[ebp-20]", "lea esp,[ebp-20]");
    both("pop ebx", "pop ebx");
    both("pop edi", "pop edi");
    both("pop esi", "pop esi");
    both("leave", "leave");
    both("ret 8", "ret 8");
  }
  return listing;
}

std::string Path(const char* name) { return std::string(KOVA_BENCH_DIR) + "/" + name; }

// One assembly of the listing, from its file to the object's, as a piece of work to time.
std::function<void()> OurAssembly(const std::string& source) {
  return [source] {
    const auto text = base::ReadWholeFile(source);
    const assembler::Result result = assembler::Assemble(text.value_or(""));
    if (!result.object || !base::WriteWholeFile(Path("ours.obj"), object::WriteObject(*result.object))) {
      std::fprintf(stderr, "the listing did not assemble\n");
      std::exit(1);
    }
  };
}

double GnuSeconds(const std::string& source) {
  const std::string command =
      std::string(KOVA_GNU_AS) + " -o '" + Path("gas.o") + "' '" + source + "' >'" + Path("gas.log") + "' 2>&1";
  return bench::Seconds([&] {
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "GNU as refused the listing\n");
      std::exit(1);
    }
  });
}

}  // namespace

int main() {
  const Listing small = Generate(2000), large = Generate(8000);
  if (!base::WriteWholeFile(Path("small.asm"), small.ours) || !base::WriteWholeFile(Path("small.s"), small.gas) ||
      !base::WriteWholeFile(Path("large.asm"), large.ours))
    return 1;
  const double ours = bench::Seconds(OurAssembly(Path("small.asm"))) / small.instructions;
  const double gnu = GnuSeconds(Path("small.s")) / small.instructions;
  bench::Report("assembler: time per instruction, ours / GNU as (" + std::to_string(small.instructions) + ")", ours,
                gnu, 2.0);
  const auto [once, fourTimes] = bench::SecondsInTurn(OurAssembly(Path("small.asm")), OurAssembly(Path("large.asm")));
  bench::Report("assembler: time per instruction, 4 times the listing / once", fourTimes / large.instructions,
                once / small.instructions, 1.5);
  return 0;
}
