// Sorts the functions of the Kova program in the first file into the second, closing it with END PROGRAM first,
// as the editor's own tools lay a program out. Ends with 0 when the order changed and 2 when the sort left the
// program as it was (one function only, or a layout it does not take).

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "editor/text/sort_code.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sort_program SOURCE SORTED\n";
    return 1;
  }
  std::ifstream input(argv[1], std::ios::binary);
  if (!input) {
    std::cerr << "sort_program: cannot read " << argv[1] << '\n';
    return 1;
  }
  std::stringstream text;
  text << input.rdbuf();
  std::string program = text.str();
  if (!program.empty() && program.back() != '\n') program += "\r\n";
  program += "END PROGRAM\r\n";
  const std::optional<std::string> sorted = quade::SortCode(program);
  std::ofstream output(argv[2], std::ios::binary);
  output << sorted.value_or(program);
  if (!output.flush()) {
    std::cerr << "sort_program: cannot write " << argv[2] << '\n';
    return 1;
  }
  return sorted && *sorted != program ? 0 : 2;
}
