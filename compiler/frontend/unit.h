// The front end's state for one compile.
//
// Each later stage extends it with its own: Unit, then Generator (emit), ExpressionContext (expressions) and
// Compilation (statements). A function takes the smallest of these that serves it.

#pragma once

#include <string>

#include "compiler/frontend/error.h"
#include "compiler/frontend/host.h"
#include "compiler/frontend/import_list.h"
#include "compiler/frontend/operand_table.h"
#include "compiler/frontend/options.h"
#include "compiler/frontend/tables.h"
#include "compiler/frontend/text.h"
#include "compiler/frontend/token_stream.h"

namespace kova {

struct Unit : Tables {
  explicit Unit(Host& world) : host(world) {}
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  Host& host;
  Options options;
  OperandTable copx;
  ImportList importList;

  std::string installDir;
  std::string srcPath;    // as typed, with ".k" added if it had no extension
  std::string srcBase;    // that without its extension; the output files' names begin with it
  std::string progName;   // that without its folder
  std::string progLabel;  // progName as it stands in labels: "_" for all but letters and digits

  TokenStream tokens{*this};
  int currentLine = 0;  // counted in the text that is compiled, which with -m4 is m4's output
  Origin origin;
  int funcNumber = 0;           // the function being tokenized or compiled; 0 at program level
  bool funcHeaderFlag = false;  // the tokenizer has passed a function definition line

  int errorCount = 0;
  bool stopped = false;  // no further line is to be compiled
  std::string logText;   // the -log file, which is written when the compile ends

  Function& CurrentFunction() { return functions[funcNumber]; }
  int SizeOf(Type type) const { return types[type].size; }

  // The type of a name, literal or constant: its own, else the declared one, else the default. Type::None for a
  // keyword that names no type. An undefined "$$" constant is Error::Undefined.
  Type TokenType(Token token) const;

  template <typename... Pieces>
  void PrintLine(const Pieces&... pieces) const {
    host.Print(Text(pieces..., '\n'));
  }

  // These abandon the line. The error lies at the token read last, or at the given position.
  [[noreturn]] static void Fail(Error error);
  [[noreturn]] void FailAt(int position, Error error);
  // A probe is a short text, printed before the report, that tells the compiler's maintainers which check failed.
  [[noreturn]] void Fail(Error error, std::string_view probe) const;
};

}  // namespace kova
