// Compiles a generated program of 2,000 functions with the native compiler and its C twin with tcc, and sets the
// times side by side; then the compiler's peak memory, and the same program at a tenth of the size to show that the
// time grows no faster than the length. Last, the compiler's listing is assembled and linked here, in this process,
// and the time per instruction is set against GNU as on the same instructions, which objdump reads back out of our
// object in GNU's syntax.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "base/file.h"
#include "benchmarks/compiler/generated_program.h"
#include "benchmarks/measure.h"
#include "buildtools/assembler/assembler.h"
#include "buildtools/linker/linker.h"
#include "buildtools/object/coff.h"

namespace {

std::string Path(const std::string& name) { return std::string(KOVA_BENCH_DIR) + "/" + name; }

[[noreturn]] void Quit(const std::string& message) {
  std::fprintf(stderr, "compile_bench: %s\n", message.c_str());
  std::exit(1);
}

struct Child {
  double seconds = 0;
  long peakKilobytes = 0;
};

// Runs a program in the benchmark's folder with its output in a log, and times it; the best of five tries.
Child Run(std::vector<std::string> arguments, const std::string& log) {
  Child best;
  best.seconds = bench::Seconds(
      [&] {
        const pid_t pid = fork();
        if (pid == 0) {
          std::vector<char*> words;
          for (std::string& argument : arguments) words.push_back(argument.data());
          words.push_back(nullptr);
          if (chdir(KOVA_BENCH_DIR) != 0 || !std::freopen(log.c_str(), "w", stdout) || dup2(1, 2) < 0) _exit(126);
          execv(words[0], words.data());
          _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
          Quit(arguments[0] + " failed; see " + log);
        best.peakKilobytes = std::max(best.peakKilobytes, usage.ru_maxrss);
      },
      5);
  return best;
}

Child Compile(const std::string& name) {
  setenv("KVRDIR", KOVA_INSTALL_DIR, 1);
  return Run({KOVA_COMPILER, name + ".k", "-conoff"}, Path(name + ".kova.log"));
}

Child CompileC(const std::string& name) { return Run({KOVA_TCC, "-c", name + ".c"}, Path(name + ".tcc.log")); }

// Reads the code of our object back as GNU's listing. A branch to an address becomes a branch to a label there, so
// that GNU as lays out the same instructions and not absolute jumps; a label that falls on padding is external.
struct Twin {
  std::string listing;
  int instructions = 0;
};

Twin DisassembledTwin(const std::string& object) {
  const std::string command = std::string(KOVA_OBJDUMP) + " -d --no-show-raw-insn -M intel '" + object + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) Quit("objdump did not start");
  Twin twin;
  std::string body;
  std::vector<std::string> labels;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    const size_t colon = line.find(":\t");
    if (colon == line.npos || line.find("(bad)") != line.npos) continue;
    const std::string address = line.substr(line.find_first_not_of(' '), colon - line.find_first_not_of(' '));
    std::string instruction = line.substr(colon + 2);
    // The padding of alignment is no instruction of the program, and GNU as makes its own.
    if (instruction.empty() || instruction.starts_with("nop") || instruction.ends_with(" ax,ax")) continue;
    if (instruction[0] == 'j' || instruction.starts_with("call") || instruction.starts_with("loop")) {
      const size_t blank = instruction.find(' '), angle = instruction.find(" <");
      const size_t target = blank == instruction.npos ? blank : instruction.find_first_not_of(' ', blank);
      if (target != instruction.npos && angle != instruction.npos && angle > target)
        instruction = instruction.substr(0, target) + "L" + instruction.substr(target, angle - target);
    }
    body += base::Concat("L", address, ":\n\t", instruction, "\n");
    ++twin.instructions;
  }
  if (pclose(pipe) != 0 || twin.instructions == 0) Quit("objdump could not read " + object);
  twin.listing = ".intel_syntax noprefix\n.text\n" + body;
  return twin;
}

double AssembleAndLink(const std::string& name) {
  linker::Options options;
  options.subsystem = linker::Subsystem::Console;
  options.output = Path(name + ".exe");
  options.inputs = {Path(name + ".obj"), "kst_s.lib", "kvr.lib", "kernel32.lib", "user32.lib"};
  options.searchFolders = {std::string(KOVA_INSTALL_DIR) + "/lib", KOVA_WINE_SYSTEM};
  return bench::Seconds(
      [&] {
        const std::optional<std::string> listing = base::ReadWholeFile(Path(name + ".asm"));
        const assembler::Result result = assembler::Assemble(listing.value_or(""));
        if (!result.object || !base::WriteWholeFile(Path(name + ".obj"), object::WriteObject(*result.object)))
          Quit("the compiler's listing did not assemble");
        const linker::Outcome outcome = linker::Run(options);
        if (outcome.exitCode != 0)
          Quit("the compiler's object did not link: " + (outcome.messages.empty() ? "" : outcome.messages[0]));
      },
      5);
}

double GnuAssemble(const std::string& source) {
  const std::string command =
      std::string(KOVA_GNU_AS) + " -o '" + Path("twin.o") + "' '" + source + "' >'" + Path("twin.log") + "' 2>&1";
  return bench::Seconds(
      [&] {
        if (std::system(command.c_str()) != 0) Quit("GNU as refused the twin; see " + Path("twin.log"));
      },
      5);
}

// Writes the program's Kova source and its C twin, and gives the number of Kova lines.
long Write(const std::string& name, const std::vector<bench::Function>& program) {
  const std::string source = bench::KovaSource(program);
  if (!base::WriteWholeFile(Path(name + ".k"), source) ||
      !base::WriteWholeFile(Path(name + ".c"), bench::CSource(program)))
    Quit("cannot write the generated sources");
  return std::ranges::count(source, '\n');
}

}  // namespace

int main() {
  constexpr int kFunctions = 2000;
  const std::string lines = std::to_string(Write("large", bench::DescribeProgram(kFunctions))) + " lines";
  Write("small", bench::DescribeProgram(kFunctions / 10));

  const Child large = Compile("large"), small = Compile("small");
  const Child tcc = CompileC("large");
  bench::Report("compiler: native compile of " + lines + ", ours / tcc -c on its C twin", large.seconds, tcc.seconds,
                8.0);
  bench::Report("compiler: peak memory of that compile, " + std::to_string(large.peakKilobytes / 1024) + " MB / 100 MB",
                static_cast<double>(large.peakKilobytes), 100.0 * 1024, 1.0);
  bench::Report("compiler: the same, " + lines + " / a tenth of them", large.seconds, small.seconds, 12.0);

  const double ours = AssembleAndLink("large");
  const Twin twin = DisassembledTwin(Path("large.obj"));
  if (!base::WriteWholeFile(Path("twin.s"), twin.listing)) Quit("cannot write the twin listing");
  const double gnu = GnuAssemble(Path("twin.s"));
  bench::Report("compiler's listing: assemble and link per instruction, ours / GNU as (" +
                    std::to_string(twin.instructions) + ")",
                ours, gnu, 2.0);
  return 0;
}
