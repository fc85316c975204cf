// Splitting the listing: one pass over its lines with a little state, writing each line to the piece it belongs to.

#include "tools/kslab/listing_split.h"

#include <algorithm>
#include <optional>
#include <set>

#include "base/ascii.h"

namespace kslab {
namespace {

bool Printable(char c) { return c >= 33 && c <= 126; }

std::string_view WithoutLeadingBlanks(std::string_view line) {
  while (!line.empty() && !Printable(line.front())) line.remove_prefix(1);
  return line;
}

// Windows opens a device, not a file, for these names, whatever extension follows them.
constexpr std::string_view kDeviceNames[] = {
    "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6",   "com7",    "com8",  "com9",
    "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9", "conin$", "conout$", "clock$"};

// A function's name may end in a type suffix such as "&" or "%", which a batch file would act on, and a name
// read from a hand-written listing may hold a path; only letters, digits, "_" and "$" are kept. A function named
// like a device gets a "_" after its name, or its piece would be written to the device.
std::string SafeStem(std::string_view name) {
  std::string stem;
  for (const char c : name) stem += base::IsLetterOrDigit(c) || c == '_' || c == '$' ? c : '_';
  if (stem.empty()) return "function";
  const std::string lower = base::ToLower(stem);
  for (const std::string_view device : kDeviceNames) {
    if (lower == device) return stem + "_";
  }
  return stem;
}

// File names that differ only in case are one file on Windows, so a later piece whose name was taken, in any
// case, gets a number after it.
class StemRegister {
 public:
  explicit StemRegister(std::string_view name) { taken_.insert(base::ToLower(std::string(name) + "_s")); }

  std::string Claim(const std::string& stem) {
    std::string candidate = stem;
    for (int number = 2; !taken_.insert(base::ToLower(candidate)).second; ++number)
      candidate = stem + "_" + std::to_string(number);
    return candidate;
  }

 private:
  std::set<std::string> taken_;
};

bool IsLabelCharacter(char c) {
  return base::IsLetterOrDigit(c) || std::string_view("_.%$#@?").find(c) != std::string_view::npos;
}

// Every module's DATA table goes by the same three names. A program with DATA of its own defines them too, and then
// a piece of ours that reads DATA, linked without the shared piece, would read the program's items; so the library's
// table gets names of its own, in every piece alike.
std::string WithOwnDataTable(std::string_view listing, std::string_view name) {
  constexpr std::string_view kNames[] = {"%_data_table", "%_data_index", "%_max_read_data_index"};
  const std::string suffix = "." + SafeStem(name);
  std::string renamed;
  size_t done = 0;
  for (size_t at = listing.find("%_"); at != std::string_view::npos; at = listing.find("%_", at + 1)) {
    if (at > 0 && IsLabelCharacter(listing[at - 1])) continue;
    for (const std::string_view table : kNames) {
      const size_t end = at + table.size();
      if (listing.substr(at, table.size()) != table || (end < listing.size() && IsLabelCharacter(listing[end])))
        continue;
      renamed.append(listing.substr(done, end - done)).append(suffix);
      done = end;
      break;
    }
  }
  return renamed.append(listing.substr(done));
}

bool IsStringLabel(std::string_view line) { return line.starts_with("@_string") && line.ends_with(':'); }

// A DLL's importers call its start entry, which runs the listing's first function: the module's initialisation
// (its imports, its SHARED composite variables) and then the function's own body. Nothing starts a static
// library, so each later function starts it, once, through a routine that the shared piece gets. Empty when the
// listing lacks the start entry or the flag that its initialisation sets.
std::vector<std::string> StartOnce(const std::vector<std::string_view>& lines, std::string& call) {
  constexpr std::string_view kFlag = "%%%entered.";
  std::string start, suffix;
  for (const std::string_view line : lines) {
    const std::string_view label = base::Trim(line);
    if (!label.ends_with(':')) continue;
    if (label.starts_with("%_StartLibrary_")) start = label.substr(0, label.size() - 1);
    if (label.starts_with(kFlag)) suffix = label.substr(kFlag.size(), label.size() - kFlag.size() - 1);
  }
  if (start.empty() || suffix.empty()) return {};
  const std::string routine = "%%%%startOnce." + suffix, done = "%%%%started." + suffix;
  call = "call\t" + routine;
  // The first function may take arguments that the start entry does not push, so the stack is put back from esi,
  // which every function keeps, over room that such a function may write.
  return {".code",        routine + ":",    "cmp\td[" + std::string(kFlag) + suffix + "],-1",
          "je\t" + done,  "pushad",         "mov\tesi,esp",
          "sub\tesp,256", "call\t" + start, "mov\tesp,esi",
          "popad",        done + ":",       "ret"};
}

// The label that a function's body starts at, behind its frame.
bool IsBodyLabel(std::string_view line) {
  line = base::TrimRight(line);
  return line.starts_with("funcBody") && line.ends_with(':');
}

struct Splitter {
  explicit Splitter(std::string_view name) : stems(name) {}

  void Write(std::string_view line) {
    std::string& target = function ? function->text : result.shared;
    target += PaddedLine(line);
  }

  void CloseFunction() {
    if (function) result.pieces.push_back(std::move(*function));
    function.reset();
  }

  // Returns the index of the last line that the block took.
  size_t StringBlock(const std::vector<std::string_view>& lines, size_t header) {
    Piece piece{.stem = stems.Claim("string" + std::to_string(++strings)), .text = {}};
    piece.text = PaddedLine(".const") + PaddedLine("align 8") + PaddedLine(WithoutLeadingBlanks(lines[header]));
    piece.text += PaddedLine(lines[header + 1]);
    size_t last = header + 1;
    while (last + 1 < lines.size() && lines[last + 1].starts_with("db")) piece.text += PaddedLine(lines[++last]);
    result.pieces.push_back(std::move(piece));
    return last;
  }

  void Line(std::string_view line) {
    const std::vector<std::string_view> fields = Fields(line);
    const auto field = [&](size_t index) { return index < fields.size() ? fields[index] : std::string_view(); };
    const std::string first = base::ToLower(field(0));

    const bool startsFunction = field(1) != "*****" && (field(2) == "FUNCTION" || field(2) == "CFUNCTION");
    if (startsFunction && endEverSeen) {
      CloseFunction();
      function = Piece{.stem = stems.Claim(SafeStem(FunctionNameFromLine(line))), .text = {}};
      // The END FUNCTION banner of the function before must not close this one at its first "ret".
      endSeen = false;
    }
    if (field(2) == "END" && (field(3) == "FUNCTION" || field(3) == "CFUNCTION")) endSeen = endEverSeen = true;
    if (first == "ret" && function && endSeen) {
      Write(line);
      CloseFunction();
      endSeen = false;
      return;
    }
    Write(line);
    // The routine keeps every register, since a function that returns a composite has its buffer in ebx here.
    if (function && !startCall.empty() && IsBodyLabel(line)) Write(startCall);
  }

  StemRegister stems;
  std::string startCall;
  SplitListing result;
  std::optional<Piece> function;
  bool endSeen = false;
  bool endEverSeen = false;
  int strings = 0;
};

}  // namespace

std::string PaddedLine(std::string_view text) {
  std::string line(text);
  line.append(line.size() % 2 ? 1 : 2, ' ');
  return line + "\r\n";
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && !Printable(line[at])) ++at;
    const size_t start = at;
    while (at < line.size() && Printable(line[at])) ++at;
    if (at > start) fields.push_back(line.substr(start, at - start));
  }
  return fields;
}

std::string FunctionNameFromLine(std::string_view line) {
  const size_t open = line.find('(');
  if (open == std::string_view::npos) return {};
  std::string_view before = base::Trim(line.substr(0, open));
  const size_t blank = before.find_last_of(" \t");
  if (blank != std::string_view::npos) before.remove_prefix(blank + 1);
  return std::string(base::Trim(before));
}

SplitListing Split(std::string_view listing, std::string_view name) {
  Splitter splitter(name);
  const std::string own = WithOwnDataTable(listing, name);
  const std::vector<std::string_view> lines = base::SplitLines(own);
  const std::vector<std::string> startOnce = StartOnce(lines, splitter.startCall);
  for (size_t index = 0; index < lines.size(); ++index) {
    const std::string_view line = WithoutLeadingBlanks(lines[index]);
    if (line.empty()) continue;
    // A header is a string block only when a label follows it; the DATA table is a run of "dd @_string" lines.
    if (base::ToLower(Fields(line)[0]) == "dd" && index + 1 < lines.size() && IsStringLabel(lines[index + 1])) {
      index = splitter.StringBlock(lines, index);
      continue;
    }
    splitter.Line(line);
  }
  // A function that the listing never closes is kept as far as it goes.
  splitter.CloseFunction();
  for (const std::string& line : startOnce) splitter.result.shared += PaddedLine(line);
  return std::move(splitter.result);
}

}  // namespace kslab
