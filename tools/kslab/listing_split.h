// Splits a library's assembly listing into pieces that assemble one by one, so that a program linked against the
// static library takes in only the functions it calls. Portable.
//
// The shared piece holds everything outside functions and the listing's first function (the library's entry,
// which the start-up code reaches). Each further function gets a piece from its source-line comment up to the first
// "ret" after its END FUNCTION line; the clean-up routine and the banner after that "ret" stay shared. Each string
// literal block (the "dd" header, its "@_string" label and its "db" lines) gets a piece of its own. The DATA table,
// whose names are the same in every module, is renamed after the library, so that a program's own cannot stand in;
// and since no importer starts a static library, each later function starts it, once, before its body.

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kslab {

struct Piece {
  std::string stem;  // the file name without ".asm": unique without regard to case, and safe in a batch file
  std::string text;  // lines as PaddedLine writes them
};

struct SplitListing {
  std::string shared;
  std::vector<Piece> pieces;  // functions and literals in the order the listing gives them
};

// `name` is the library's own name, whose shared piece is NAME_s.asm.
SplitListing Split(std::string_view listing, std::string_view name);

// The line, then one blank or two so that its length becomes the next even number, then CR LF.
std::string PaddedLine(std::string_view text);

// The runs of printable characters (codes 33 to 126) of a line.
std::vector<std::string_view> Fields(std::string_view line);

// The function's name from the text before the first "(": its last blank-separated word. Empty without a "(".
std::string FunctionNameFromLine(std::string_view line);

}  // namespace kslab
