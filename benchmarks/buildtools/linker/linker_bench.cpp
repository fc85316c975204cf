// Links one large object of the kind a Kova program makes, many public labels and relocations of both kinds, into
// a program, and sets the time per relocation against GNU ld on the same object; then an object four times as
// large, to show that the time grows with the size and no faster.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "base/file.h"
#include "benchmarks/buildtools/in_turn.h"
#include "benchmarks/measure.h"
#include "buildtools/linker/linker.h"
#include "buildtools/object/coff.h"

namespace {

struct Generated {
  std::string bytes;
  int relocations = 0;
};

// Each function calls the next three and pushes the address of a literal and of a static; the code and data
// sections are split the way the compiler splits them, so that several input sections merge.
Generated Generate(int functions) {
  object::Object coff;
  object::Section code{.name = ".text", .characteristics = object::flags::CodeSection, .alignment = 16};
  object::Section literals{.name = ".rdata", .characteristics = object::flags::ConstantData, .alignment = 4};
  object::Section statics{.name = "globals$statics", .characteristics = object::flags::WritableData, .alignment = 4};

  auto functionSymbol = [](int f) { return static_cast<uint32_t>(3 * f); };
  Generated generated;
  for (int f = 0; f < functions; ++f) {
    coff.symbols.push_back(
        {f == 0 ? "_main" : "func" + std::to_string(f) + ".P", static_cast<uint32_t>(code.data.size()), 1});
    coff.symbols.push_back({"@_string." + std::to_string(f) + ".P", static_cast<uint32_t>(literals.data.size()), 2});
    coff.symbols.push_back({"%" + std::to_string(f) + "%x.P", static_cast<uint32_t>(statics.data.size()), 3});
    std::string text = "literal " + std::to_string(f);
    literals.data.insert(literals.data.end(), text.begin(), text.end() + 1);
    statics.data.resize(statics.data.size() + 8, 0);

    auto emit = [&](std::initializer_list<uint8_t> bytes) { code.data.insert(code.data.end(), bytes); };
    emit({0xC8, 8, 0, 0});  // enter 8,0
    for (int k = 1; k <= 3; ++k) {
      emit({0xE8});
      code.relocations.push_back({static_cast<uint32_t>(code.data.size()), functionSymbol((f + k) % functions),
                                  object::RelocationKind::Relative32});
      emit({0, 0, 0, 0});
    }
    for (uint32_t target : {functionSymbol(f) + 1, functionSymbol(f) + 2}) {
      emit({0x68});
      code.relocations.push_back({static_cast<uint32_t>(code.data.size()), target, object::RelocationKind::Absolute32});
      emit({0, 0, 0, 0});
    }
    emit({0x83, 0xC4, 8, 0xC9, 0xC3});  // add esp,8; leave; ret
    generated.relocations += 5;
  }
  coff.sections = {std::move(code), std::move(literals), std::move(statics)};
  generated.bytes = object::WriteObject(coff);
  return generated;
}

std::string Path(const std::string& name) { return std::string(KOVA_BENCH_DIR) + "/" + name; }

// One link of the object, as a piece of work to time.
std::function<void()> OurLink(const std::string& input) {
  linker::Options options;
  options.subsystem = linker::Subsystem::Console;
  options.entry = "_main";
  options.output = Path("ours.exe");
  options.inputs = {input};
  return [options] {
    if (linker::Run(options).exitCode != 0) {
      std::fprintf(stderr, "the object did not link\n");
      std::exit(1);
    }
  };
}

double GnuSeconds(const std::string& input) {
  const std::string command = std::string(KOVA_GNU_LD) + " -m i386pe --subsystem console --entry _main -o '" +
                              Path("gnu.exe") + "' '" + input + "' >'" + Path("gnu.log") + "' 2>&1";
  return bench::Seconds([&] {
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "GNU ld refused the object\n");
      std::exit(1);
    }
  });
}

}  // namespace

int main() {
  const Generated small = Generate(20000), large = Generate(80000);
  if (!base::WriteWholeFile(Path("small.obj"), small.bytes) || !base::WriteWholeFile(Path("large.obj"), large.bytes))
    return 1;
  const double ours = bench::Seconds(OurLink(Path("small.obj"))) / small.relocations;
  const double gnu = GnuSeconds(Path("small.obj")) / small.relocations;
  bench::Report("linker: time per relocation, ours / GNU ld (" + std::to_string(small.relocations) + ")", ours, gnu,
                2.0);
  const auto [once, fourTimes] = bench::SecondsInTurn(OurLink(Path("small.obj")), OurLink(Path("large.obj")));
  bench::Report("linker: time per relocation, 4 times the object / once", fourTimes / large.relocations,
                once / small.relocations, 1.5);
  return 0;
}
