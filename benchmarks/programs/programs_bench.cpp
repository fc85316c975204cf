// Builds each program of this folder twice, from its Kova source with the toolchain of the install folder and from
// its C twin with GCC at -O0 and at -O2, runs all three under Wine and sets the times side by side. Each program
// times its own work, the best of three runs, so that starting Wine costs nothing here; each also prints a result,
// which must be the same in all three builds.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/ascii.h"
#include "benchmarks/measure.h"

namespace {

constexpr std::string_view kPrograms[] = {"sieve", "queens", "matrix", "strings", "sort"};

struct Printed {
  std::string result;
  double milliseconds = -1;
};

std::string Quoted(std::string_view text) { return base::Concat("'", text, "'"); }

// Runs a command and reads the "result" and "msec" lines that the program prints; anything else goes to stderr.
Printed RunProgram(const std::string& command) {
  Printed printed;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return printed;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    const std::string_view line = base::Trim(buffer);
    if (line.starts_with("result")) {
      printed.result = base::Trim(line.substr(6));
    } else if (line.starts_with("msec")) {
      printed.milliseconds = std::atof(std::string(line.substr(4)).c_str());
    } else {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
  }
  if (pclose(pipe) != 0) printed.milliseconds = -1;
  return printed;
}

const std::string kEnvironment = base::Concat("KOVA_INSTALL=", Quoted(KOVA_INSTALL_DIR), " ");

Printed RunKova(std::string_view name) {
  return RunProgram(base::Concat(kEnvironment, Quoted(KOVA_SOURCE_DIR "/scripts/lib/run-program"), " ",
                                 Quoted(base::Concat(KOVA_PROGRAMS_DIR "/", name, ".k"))));
}

Printed RunC(std::string_view name, std::string_view level) {
  const std::string program = base::Concat(KOVA_BENCH_DIR "/", name, "-O", level, ".exe");
  const std::string build = base::Concat(Quoted(KOVA_MINGW_GCC), " -O", level, " -o ", Quoted(program), " ",
                                         Quoted(base::Concat(KOVA_PROGRAMS_DIR "/", name, ".c")));
  if (std::system(build.c_str()) != 0) return {};
  return RunProgram(base::Concat(kEnvironment, Quoted(KOVA_SOURCE_DIR "/scripts/win"), " ", Quoted(program)));
}

}  // namespace

int main() {
  int status = 0;
  for (const std::string_view name : kPrograms) {
    const Printed kova = RunKova(name), o0 = RunC(name, "0"), o2 = RunC(name, "2");
    const std::string label = base::Concat("programs: ", name, ", Kova / C at ");
    if (kova.milliseconds < 0 || o0.milliseconds < 0 || o2.milliseconds < 0) {
      std::printf("%s: a build or a run failed\n", label.c_str());
      status = 1;
    } else if (kova.result != o0.result || kova.result != o2.result) {
      std::printf("programs: %.*s: the results differ: Kova %s, -O0 %s, -O2 %s\n", static_cast<int>(name.size()),
                  name.data(), kova.result.c_str(), o0.result.c_str(), o2.result.c_str());
      status = 1;
    } else {
      // A run too short for the clock counts as one millisecond.
      const auto atLeastOne = [](double milliseconds) { return milliseconds < 1 ? 1.0 : milliseconds; };
      bench::Report(label + "-O0", atLeastOne(kova.milliseconds), atLeastOne(o0.milliseconds));
      bench::Report(label + "-O2", atLeastOne(kova.milliseconds), atLeastOne(o2.milliseconds));
    }
  }
  return status;
}
