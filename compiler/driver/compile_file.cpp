// Two passes. The first tokenizes every line, so that names are numbered in source order and every TYPE's name is
// known; the second compiles them.

#include "compiler/driver/compile_file.h"

#include <algorithm>
#include <functional>
#include <new>
#include <tuple>

#include "base/ascii.h"
#include "base/path.h"
#include "compiler/driver/m4_pass.h"
#include "compiler/frontend/keyword_table.h"
#include "compiler/frontend/report.h"
#include "compiler/frontend/source_text.h"
#include "compiler/frontend/tokenizer.h"
#include "compiler/statements/compile_line.h"

namespace kova {
namespace {

constexpr std::string_view kSourceExtensions[] = {".k", ".kvr", ".kl"};
// About how much longer than its source a listing is, and the most room that is set aside for one at the start.
constexpr size_t kListingGrowth = 16;
constexpr size_t kMostListingReserve = size_t{256} << 20;

// A file that m4 includes is compiled as if it stood in the prolog, so that it can declare functions and types
// wherever it is included. The main file then goes on as it was.
class IncludeTracker {
 public:
  IncludeTracker(Compilation& c, std::string_view mainFile) : c_(c), mainFile_(mainFile), file_(mainFile) {}

  void Enter(const Origin& origin) {
    c_.origin = origin;
    if (!c_.options.m4 || origin.file == file_) return;
    if (file_ == mainFile_) saved_ = {c_.inFunctionSection, c_.entryDeclared, c_.funcHeaderFlag};
    file_ = origin.file;
    const Progress progress = file_ == mainFile_ ? saved_ : Progress();
    c_.inFunctionSection = progress.inFunctionSection;
    c_.entryDeclared = progress.entryDeclared;
    c_.funcHeaderFlag = progress.funcHeaderFlag;
  }

 private:
  struct Progress {
    bool inFunctionSection = false;
    bool entryDeclared = false;
    bool funcHeaderFlag = false;
  };

  Compilation& c_;
  const std::string_view mainFile_;
  std::string_view file_;
  Progress saved_;
};

struct StoredLine {
  Line line;
  Origin origin;
};

bool NameFiles(Unit& unit) {
  const std::string extension = base::ToLower(base::ExtensionOf(unit.srcPath));
  unit.srcBase = base::WithExtension(unit.srcPath, "");
  unit.progName = base::StemOf(unit.srcPath);
  unit.progLabel = unit.progName;
  std::ranges::replace_if(unit.progLabel, std::not_fn(IsIdentifierChar), '_');
  if (extension.empty()) unit.srcPath += ".k";
  if (extension.empty() || std::ranges::count(kSourceExtensions, extension) != 0) return true;
  unit.PrintLine("> Invalid extention for source file - must be .k, .kvr, or .kl.");
  return false;
}

std::optional<std::string> ReadSource(const Unit& unit) {
  std::optional<std::string> text = unit.host.ReadFile(unit.srcPath);
  if (!text) unit.PrintLine(unit.srcPath, ": File Nonexistent. Exiting.");
  return text;
}

// The listing of a compile that failed, or has not ended yet, ends in this line. The assembler refuses it, so that
// no build makes a program of a part of a source.
std::string RefusalLine(const Unit& unit) {
  return Text("#error kova did not compile ", unit.srcPath, ": this listing is not to be built\r\n");
}

// For an error that lies at no token.
void ReportAtLineStart(Unit& unit, Error error) {
  static const Line kNoLine;
  unit.tokens.Start(kNoLine);
  PrintError(unit, error);
}

// Throws only when a table is full. The source's lines are tokenized as they are cut, so that a long source is
// not held three times over.
std::vector<StoredLine> Tokenize(Compilation& c, std::string_view text, const Origin& start) {
  std::vector<StoredLine> lines;
  lines.reserve(std::ranges::count(text, '\n') + 2);
  IncludeTracker includes(c, start.file);
  ForEachSourceLine(text, start, c.options.m4, [&](std::string_view line, const Origin& origin) {
    includes.Enter(origin);
    lines.push_back({ParseLine(c, line), origin});
  });
  c.funcNumber = 0;
  return lines;
}

// Its errors lie in the first column of the source's last line.
void CompileImpliedEnd(Compilation& c) {
  static const Line kEndProgram = {
      "END PROGRAM", {{KeywordToken(Keyword::End), 0}, {KeywordToken(Keyword::Program), 0}, {kEndOfLine, 0}}};
  const int errorsBefore = c.errorCount;
  c.tokens.Start(kEndProgram);
  CompileLine(c);
  // In a source without a function the statement does nothing at all.
  if (!c.programEnded && c.errorCount == errorsBefore) ReportAtLineStart(c, Error::Syntax);
}

void CompileLines(Compilation& c, const std::vector<StoredLine>& lines, std::string_view mainFile) {
  IncludeTracker includes(c, mainFile);
  for (const auto& [line, origin] : lines) {
    ++c.currentLine;
    includes.Enter(origin);
    c.tokens.Start(line);
    CompileLine(c);
    if (c.stopped || c.programEnded) return;
  }
  CompileImpliedEnd(c);
}

void CompileText(Compilation& c, std::string_view text, const Origin& start) {
  // The program's name names the output files and the program's labels.
  if (c.progName.empty()) {
    c.origin = start;
    return ReportAtLineStart(c, Error::ProgramNotNamed);
  }
  // Writing the listing first shows that it can be written, and leaves nothing stale for a build to use.
  const std::string asmPath = c.srcBase + ".asm";
  if (!c.host.WriteFile(asmPath, RefusalLine(c))) {
    c.PrintLine("> CompileFile() : error : (Could not open .asm file ", asmPath, ")");
    c.origin = start;
    return ReportAtLineStart(c, Error::Compiler);
  }

  std::vector<StoredLine> lines;
  try {
    lines = Tokenize(c, text, start);
  } catch (const CompileError& failure) {
    return ReportAtLineStart(c, failure.error);
  }
  c.out.Reserve(std::min(text.size() * kListingGrowth, kMostListingReserve));
  if (c.options.optimize) c.out.KeepLines();
  CompileLines(c, lines, start.file);
  lines = {};
  if (c.errorCount == 0) {
    WriteProduct(c, asmPath, c.out.text());
  } else {
    WriteProduct(c, asmPath, Text(c.out.text(), RefusalLine(c)));
  }
}

// A source that m4 could not expand, or an empty one, leaves no listing of an older version to be built.
void RefuseListing(Compilation& c) {
  if (c.host.IsFile(c.srcPath)) std::ignore = c.host.WriteFile(c.srcBase + ".asm", RefusalLine(c));
}

}  // namespace

void CompileFile(Compilation& c) {
  if (!NameFiles(c)) return void(++c.errorCount);
  try {
    const std::optional<std::string> text = c.options.m4 ? RunM4Pass(c) : ReadSource(c);
    if (text && text->empty()) c.PrintLine("> ", c.srcPath, c.options.m4 ? ": m4 gave no text" : " is empty", '.');
    if (!text || text->empty()) {
      ++c.errorCount;
      return RefuseListing(c);
    }
    if (!c.options.consoleOff) c.PrintLine("\n> Compiling ", c.srcPath, '.');
    // m4 names the main file as it was given to it, and the files it includes from the main file's folder.
    const std::string mainFile = c.options.m4 ? c.host.AbsolutePath(c.srcPath) : c.srcPath;
    CompileText(c, *text, {.file = mainFile, .folder = base::FolderOf(c.srcPath)});
  } catch (const std::bad_alloc&) {
    c.PrintLine("> Not enough memory to compile ", c.srcPath, '.');
    ++c.errorCount;
    RefuseListing(c);
  }
}

}  // namespace kova
