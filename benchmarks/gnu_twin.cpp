/*
 * Turns the disassembly of an object back into a listing that an assembler accepts.
 * DisassembledTwin collects the output of the command and hands it to TwinOfDisassembly, which
 * makes two passes: the first gathers the instructions and the addresses that branches land on,
 * the second writes them out with labels. One pass would not do, because a backward branch names
 * its target only after that line has been read.
 */
#include "benchmarks/gnu_twin.h"

#include <cstdio>
#include <unordered_set>
#include <vector>

namespace bench {
namespace {

// The views point into the disassembly, whose text must stay in place until the listing has been
// built.
struct Line {
  std::string_view address, instruction;
  std::string_view target;  // the address a direct branch lands on; empty for other instructions
};

bool IsBranch(std::string_view instruction) {
  return instruction.starts_with('j') || instruction.starts_with("call") || instruction.starts_with("loop");
}

// Our alignment fills with no-operation forms; objdump may show a prefix before them.
bool IsPadding(std::string_view instruction) {
  for (std::string_view prefix : {"data16 ", "cs "})
    while (instruction.starts_with(prefix)) instruction.remove_prefix(prefix.size());
  return instruction.starts_with("nop") || instruction.starts_with("xchg   %ax,%ax");
}

}  // namespace

GnuTwin TwinOfDisassembly(std::string_view disassembly) {
  std::vector<Line> lines;
  std::unordered_set<std::string_view> targets;
  while (!disassembly.empty()) {
    const size_t end = disassembly.find('\n');
    std::string_view text = disassembly.substr(0, end);
    disassembly.remove_prefix(end == std::string_view::npos ? disassembly.size() : end + 1);
    // "     1a:\tcall   65 <name>"
    const size_t colon = text.find(":\t");
    const size_t first = text.find_first_not_of(' ');
    // Headings and blank lines have no colon followed by a tab, so they drop out here.
    if (colon == std::string_view::npos || first >= colon || text.find("(bad)") != std::string_view::npos) continue;
    Line line{text.substr(first, colon - first), text.substr(colon + 2), {}};
    if (line.instruction.empty() || IsPadding(line.instruction)) continue;
    if (IsBranch(line.instruction)) {
      const size_t blank = line.instruction.find(' ');
      const size_t start = line.instruction.find_first_not_of(' ', blank);
      const size_t angle = line.instruction.find(" <");
      // For "call   65 <name>", start is 7 and angle is 9: the target becomes "65" and the
      // instruction keeps "call   ", blanks included, so that the second pass can append "L65". A
      // branch without a "<name>" part, such as one through a register, stays as it is.
      if (blank != std::string_view::npos && angle != std::string_view::npos && angle > start) {
        const std::string_view address = line.instruction.substr(start, angle - start);
        line.target = address;
        line.instruction = line.instruction.substr(0, start);
        targets.insert(address);
      }
    }
    lines.push_back(line);
  }

  GnuTwin twin;
  twin.listing = ".text\n";
  for (const Line& line : lines) {
    if (targets.contains(line.address)) twin.listing.append("L").append(line.address).append(":\n");
    twin.listing.append("\t").append(line.instruction);
    if (!line.target.empty()) twin.listing.append("L").append(line.target);
    twin.listing.push_back('\n');
    ++twin.instructions;
  }
  return twin;
}

std::optional<GnuTwin> DisassembledTwin(const std::string& objdump, const std::string& object) {
  const std::string command = objdump + " -d --no-show-raw-insn '" + object + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string text;
  char buffer[65536];
  for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, read);
  // A shell that cannot find the command also ends with a nonzero status, so that case returns
  // nothing too.
  if (pclose(pipe) != 0) return std::nullopt;
  GnuTwin twin = TwinOfDisassembly(text);
  if (twin.instructions == 0) return std::nullopt;
  return twin;
}

}  // namespace bench
