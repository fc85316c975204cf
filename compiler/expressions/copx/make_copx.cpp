// Writes the operand-type table that the compiler reads at start-up, from the rules in operand_rules.h.
//   kova_copx OUTPUT

#include <cstdio>

#include "compiler/expressions/operand_rules.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: kova_copx OUTPUT\n", stderr);
    return 2;
  }
  const std::string bytes = kova::CopxFile();
  std::FILE* file = std::fopen(argv[1], "wb");
  if (!file) {
    std::fprintf(stderr, "kova_copx: cannot write %s\n", argv[1]);
    return 1;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "kova_copx: cannot write %s\n", argv[1]);
    std::remove(argv[1]);
    return 1;
  }
  return 0;
}
