// The twin listing that GNU as gets in the benchmarks: the same instructions as our object, a label wherever a
// branch lands and nowhere else, and text that GNU as takes.

#include "benchmarks/gnu_twin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "base/file.h"
#include "buildtools/assembler/assembler.h"
#include "tests/harness/scratch.h"

namespace {

TEST(GnuTwin, HasALabelWhereABranchLandsAndNowhereElse) {
  // A loop back, jumps forward, calls of a function here and of an external, an indirect jump, a label that no
  // branch uses, and padding of alignment: 12 instructions.
  const assembler::Result result = assembler::Assemble(
      "Main:\n\tmov ecx,10\nA.1:\n\tdec ecx\n\tjnz A.1\n\tjmp > A.2\nunused:\n\tinc eax\nA.2:\n\tcall Helper\n"
      "\tcall _ExitProcess@4\n\tjmp eax\n\tloop A.1\n\tret\nalign 16\nHelper:\n\tmov eax,[esp+4]\n\tret\n");
  ASSERT_TRUE(result.object);
  test::Scratch scratch;
  ASSERT_TRUE(base::WriteWholeFile(scratch.Path("x.obj"), object::WriteObject(*result.object)));
  const std::optional<bench::GnuTwin> twin = bench::DisassembledTwin(KOVA_OBJDUMP, scratch.Path("x.obj"));
  ASSERT_TRUE(twin);
  EXPECT_EQ(twin->instructions, 12);

  // Labels stand alone on their lines; a branch names its label as its operand.
  std::set<std::string> labels, targets;
  int instructions = 0;
  std::string_view text = twin->listing;
  while (!text.empty()) {
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    if (line.ends_with(':')) {
      EXPECT_TRUE(labels.insert(std::string(line.substr(0, line.size() - 1))).second) << line;
    } else if (line.starts_with('\t')) {
      ++instructions;
      const size_t label = line.find(" L");
      if (label != std::string_view::npos) targets.insert(std::string(line.substr(label + 1)));
    }
  }
  EXPECT_EQ(instructions, twin->instructions);
  EXPECT_EQ(labels, targets) << twin->listing;
  // A.1 (twice), A.2, Helper, and the next instruction, where the external call's field of zeros lands.
  EXPECT_EQ(targets.size(), 4u) << twin->listing;

  ASSERT_TRUE(base::WriteWholeFile(scratch.Path("twin.s"), twin->listing));
  const std::string command =
      std::string(KOVA_GNU_AS) + " -o '" + scratch.Path("twin.o") + "' '" + scratch.Path("twin.s") + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << twin->listing;
}

}  // namespace
