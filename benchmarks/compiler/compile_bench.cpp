// The road from source to program, tool by tool and as a whole, on a generated program of 2,000 functions and its C
// twin. Every tool runs natively as its own process, from file to file; ours and the peer take turns, seven times,
// and each keeps its best time.
//
// - The compiler against `tcc -c` on the C twin; its peak memory; and the same program at a tenth of the size, to show
//   that the time grows no faster than the length.
// - Our assembler on the compiler's listing against GNU as for MinGW (`i686-w64-mingw32-as -o twin.o twin.s`) on the
//   same instructions: objdump reads our object back in AT&T syntax, GNU's own and the one it parses fastest, with a
//   label only where a branch lands and without the padding of alignment (see benchmarks/gnu_twin.h).
// - Compile, assemble and link, the three tools one after the other, against `tcc large.c -o large` to a program.
// - Last, each tool's output against that of the previous build of the same tool on the same input: the listing,
//   the object and the program must keep their bytes. The tools of this run are kept for the next one.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/file.h"
#include "benchmarks/buildtools/in_turn.h"
#include "benchmarks/compiler/generated_program.h"
#include "benchmarks/gnu_twin.h"
#include "benchmarks/measure.h"
#include "benchmarks/program.h"

namespace {

using Command = std::vector<std::string>;

std::string Path(const std::string& name) { return std::string(KOVA_BENCH_DIR) + "/" + name; }

[[noreturn]] void Quit(const std::string& message) {
  std::fprintf(stderr, "compile_bench: %s\n", message.c_str());
  std::exit(1);
}

struct Child {
  double seconds = 0;
  long peakKilobytes = 0;
};

// Runs the commands one after the other in `folder`, each with its output in the log, as one piece of work to time.
// `peak` keeps the peak memory of the largest of the programs.
std::function<void()> Work(const std::vector<Command>& commands, const std::string& log, long& peak,
                           const std::string& folder = KOVA_BENCH_DIR) {
  return [=, &peak] {
    for (const Command& arguments : commands) {
      long kilobytes = 0;
      if (!bench::RunProgram(arguments, folder, log, &kilobytes)) Quit(arguments[0] + " failed; see " + log);
      peak = std::max(peak, kilobytes);
    }
  };
}

// Ours and the peer take turns, each keeping its best of seven tries, so that a change in the load of the machine
// weighs on both alike.
std::pair<Child, Child> InTurn(const std::vector<Command>& ours, const std::vector<Command>& peer,
                               const std::string& log) {
  Child first, second;
  std::tie(first.seconds, second.seconds) =
      bench::SecondsInTurn(Work(ours, Path(log + ".ours.log"), first.peakKilobytes),
                           Work(peer, Path(log + ".peer.log"), second.peakKilobytes), 7);
  return {first, second};
}

// The three tools, given the folder that holds them.
Command Compile(const std::string& bin, const std::string& name) { return {bin + "/kova", name + ".k", "-conoff"}; }
Command Assemble(const std::string& bin, const std::string& name) { return {bin + "/GoAsm", "/ni", name + ".asm"}; }
Command Link(const std::string& bin, const std::string& name) {
  return {bin + "/link",
          "/subsystem:console",
          "/libpath:" + std::string(KOVA_INSTALL_DIR) + "/lib",
          "/libpath:" + std::string(KOVA_WINE_SYSTEM),
          "/out:" + name + ".exe",
          name + ".obj",
          "kst_s.lib",
          "kvr.lib",
          "kernel32.lib",
          "user32.lib"};
}

// Writes the program's Kova source and its C twin, and gives the number of Kova lines.
long Write(const std::string& name, const std::vector<bench::Function>& program) {
  const std::string source = bench::KovaSource(program);
  if (!base::WriteWholeFile(Path(name + ".k"), source) ||
      !base::WriteWholeFile(Path(name + ".c"), bench::CSource(program)))
    Quit("cannot write the generated sources");
  return std::ranges::count(source, '\n');
}

void ReportMemory(const std::string& what, const Child& child) {
  bench::Report(what + ", " + std::to_string(child.peakKilobytes / 1024) + " MB / 100 MB",
                static_cast<double>(child.peakKilobytes), 100.0 * 1024, 1.0);
}

// Each tool of the previous build runs on the input that this build's tool had, in a folder of its own, and its
// output must have the same bytes. Then this build's tools take their place.
void CompareWithPreviousBuild(const std::string& name) {
  namespace fs = std::filesystem;
  const std::string previous = Path("previous");
  const struct {
    const char* tool;
    const char* input;
    const char* output;
    Command (*command)(const std::string&, const std::string&);
  } steps[] = {{"kova", ".k", ".asm", Compile}, {"GoAsm", ".asm", ".obj", Assemble}, {"link", ".obj", ".exe", Link}};
  std::error_code error;
  for (const auto& step : steps) {
    const std::string what = std::string(step.tool) + "'s " + (step.output + 1) + " bytes, as with its previous build";
    if (!fs::exists(previous + "/" + step.tool)) {
      std::printf("%-72s %7s\n", what.c_str(), "none");
      continue;
    }
    fs::copy_file(Path(name + step.input), previous + "/" + name + step.input, fs::copy_options::overwrite_existing,
                  error);
    if (error) Quit("cannot copy " + name + step.input + " for the previous build");
    long unused = 0;
    Work({step.command(previous, name)}, previous + "/" + step.tool + ".log", unused, previous)();
    const auto ours = base::ReadWholeFile(Path(name + step.output));
    const auto theirs = base::ReadWholeFile(previous + "/" + name + step.output);
    const bool same = ours && theirs && *ours == *theirs;
    std::printf("%-72s %7s\n", what.c_str(), same ? "same" : "CHANGED");
  }
  fs::create_directories(previous, error);
  for (const auto& step : steps) {
    fs::copy_file(std::string(KOVA_HOST_BIN) + "/" + step.tool, previous + "/" + step.tool,
                  fs::copy_options::overwrite_existing, error);
    if (error) Quit("cannot keep " + std::string(step.tool) + " for the next run");
  }
  std::fflush(stdout);
}

}  // namespace

int main() {
  setenv("KVRDIR", KOVA_INSTALL_DIR, 1);
  const std::string bin = KOVA_HOST_BIN;
  constexpr int kFunctions = 2000;
  const std::string lines = std::to_string(Write("large", bench::DescribeProgram(kFunctions))) + " lines";
  Write("small", bench::DescribeProgram(kFunctions / 10));

  const auto [large, tcc] = InTurn({Compile(bin, "large")}, {{KOVA_TCC, "-c", "large.c"}}, "compile");
  bench::Report("compiler: native compile of " + lines + ", ours / tcc -c on its C twin", large.seconds, tcc.seconds,
                3.0);
  ReportMemory("compiler: peak memory of that compile", large);
  const auto [again, small] = InTurn({Compile(bin, "large")}, {Compile(bin, "small")}, "scaling");
  bench::Report("compiler: the same, " + lines + " / a tenth of them", again.seconds, small.seconds, 11.0);

  long unused = 0;
  Work({Assemble(bin, "large")}, Path("goasm.log"), unused)();
  const std::optional<bench::GnuTwin> twin = bench::DisassembledTwin(KOVA_OBJDUMP, Path("large.obj"));
  if (!twin) Quit("objdump could not read large.obj");
  if (!base::WriteWholeFile(Path("twin.s"), twin->listing)) Quit("cannot write the twin listing");
  const auto [assembly, gnu] = InTurn({Assemble(bin, "large")}, {{KOVA_GNU_AS, "-o", "twin.o", "twin.s"}}, "assemble");
  bench::Report(
      "assembler: the compiler's listing per instruction, ours / GNU as (" + std::to_string(twin->instructions) + ")",
      assembly.seconds, gnu.seconds, 1.0);
  ReportMemory("assembler: peak memory on that listing", assembly);

  const auto [chain, tccProgram] = InTurn({Compile(bin, "large"), Assemble(bin, "large"), Link(bin, "large")},
                                          {{KOVA_TCC, "large.c", "-o", "large.tcc"}}, "chain");
  bench::Report("source to program: compile, assemble, link / tcc to a program", chain.seconds, tccProgram.seconds,
                10.0);

  CompareWithPreviousBuild("large");
  return 0;
}
