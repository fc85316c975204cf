// The whole compiler over a source in memory. A source that compiles without an error must give a listing that
// our assembler takes, unless it carries inline assembly, whose lines pass through as the programmer wrote them.
// KOVA_FUZZ_ASSEMBLE=report prints each listing that does not assemble; =abort stops there, for the fuzzer.
// KOVA_FUZZ_LISTINGS=folder keeps each listing there, as seeds for the assembler's corpus.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>

#include "base/ascii.h"
#include "buildtools/assembler/assembler.h"
#include "compiler/expressions/operand_rules.h"
#include "tests/compiler/memory_host.h"
#include "tests/fuzz/entry.h"

namespace {

// Inline assembly comes as an ASM line or a CODE block. Any word that begins so counts, which at worst leaves a
// source unchecked.
bool HasInlineAssembly(std::string_view source) {
  const std::string upper = base::ToUpper(source);
  for (const std::string_view word : {"ASM", "CODE"}) {
    for (size_t at = upper.find(word); at != std::string::npos; at = upper.find(word, at + 1)) {
      if (at == 0 || !std::isalnum(static_cast<unsigned char>(upper[at - 1]))) return true;
    }
  }
  return false;
}

void KeepListing(const kova::MemoryHost& host) {
  static const char* folder = std::getenv("KOVA_FUZZ_LISTINGS");
  const auto listing = host.files.find("prog.asm");
  if (!folder || listing == host.files.end()) return;
  const size_t hash = std::hash<std::string>{}(listing->second);
  std::ofstream(std::string(folder) + "/" + std::to_string(hash) + ".asm", std::ios::binary) << listing->second;
}

void CheckListingAssembles(const kova::MemoryHost& host, std::string_view source) {
  static const char* mode = std::getenv("KOVA_FUZZ_ASSEMBLE");
  if (!mode) return;
  // While fuzzing, only a listing that fails is worth a line.
  const bool report = std::strcmp(mode, "report") == 0;
  if (HasInlineAssembly(source)) {
    if (report) std::fprintf(stderr, "compiled, with inline assembly\n");
    return;
  }
  if (report) std::fprintf(stderr, "compiled\n");
  const auto listing = host.files.find("prog.asm");
  if (listing == host.files.end()) return;
  const assembler::Result result = assembler::Assemble(listing->second);
  if (result.errors.empty()) return;
  std::fprintf(stderr, "the listing does not assemble: %s\n",
               assembler::FormatDiagnostic(result.errors.front(), "prog.asm").c_str());
  if (std::strcmp(mode, "abort") == 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The install folder is read from the checkout once; each input gets a fresh copy of it.
  static const kova::MemoryHost installed{kova::CopxFile()};
  kova::MemoryHost host = installed;
  if (host.Compile(fuzz::AsText(data, size)) != 0) return 0;
  KeepListing(host);
  CheckListingAssembles(host, fuzz::AsText(data, size));
  return 0;
}
