// The two command lines over the linker.
//
// Switches take "/" or "-" and any case. Since a path may begin with "/" too, a word is a switch only when its
// name is one we know; anything else that looks like a path is an input.

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>

#include "base/ascii.h"
#include "base/file.h"
#include "buildtools/linker/linker.h"

namespace linker {

namespace {

// Switches that change nothing in what we write: debug records, listings, tuning that we do not do.
constexpr std::array<std::string_view, 20> IgnoredLinkSwitches = {
    "debug",    "debugtype", "nologo", "machine", "opt",      "incremental",       "nodefaultlib",
    "release",  "map",       "fixed",  "verbose", "version",  "largeaddressaware", "dynamicbase",
    "nxcompat", "safeseh",   "pdb",    "align",   "manifest", "errorreport"};
constexpr std::array<std::string_view, 5> IgnoredGoSwitches = {"ni", "nw", "no", "files", "largeaddressaware"};

std::optional<uint32_t> Number(std::string_view text) {
  int radix = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    radix = 16;
  }
  uint32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, radix);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The words of a command file: split at blanks and line ends, quotes kept together, ";" to the line's end ignored.
std::vector<std::string> CommandFileWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, inWord = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (!quoted && c == ';') {
      while (i < text.size() && text[i] != '\n') ++i;
      c = '\n';
    }
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

bool LooksLikeSwitch(std::string_view word) { return word.size() > 1 && (word[0] == '/' || word[0] == '-'); }

// A word starting with "/" that has a further "/" in it is a path of this system, not a switch.
bool LooksLikePath(std::string_view word) {
  return word[0] == '/' && (word.find('/', 1) != std::string_view::npos || base::IsFile(std::string(word)));
}

struct LinkSwitch {
  std::string name;   // lower case
  std::string value;  // after the ":"
};

LinkSwitch SplitSwitch(std::string_view word) {
  std::string_view body = word.substr(1);
  size_t colon = body.find(':');
  LinkSwitch parsed{base::ToLower(body.substr(0, colon)), {}};
  if (colon != std::string_view::npos) parsed.value = std::string(body.substr(colon + 1));
  return parsed;
}

// Deeper than any build nests its command files; a chain that goes on is sure to be a cycle through other names.
constexpr size_t kMaxCommandFileDepth = 32;
// Command files that each name another twice would double the words at every level without a cycle.
constexpr size_t kMaxCommandFileReads = 1024;
constexpr size_t kMaxWords = size_t{1} << 20;

// Two names of the same file, as far as the names tell: a different case or a "." step does not hide a cycle.
std::string SameFileKey(const std::string& path) {
  std::error_code ignored;
  std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(path), ignored).lexically_normal();
  return base::ToLower(base::ReplaceAll(full.string(), "/", "\\"));
}

// The words of a command line with every command file ("@file") read in its place, and the files it names read in
// theirs. `reading` is the chain of command files open around the words being read, as they were named.
struct CommandFileReader {
  std::vector<std::string> words;
  std::vector<std::string> reading;
  size_t reads = 0;
  std::string error;

  bool Fail(std::string text) {
    error = std::move(text);
    return false;
  }

  bool Read(const std::string& path) {
    const std::string key = SameFileKey(path);
    if (std::any_of(reading.begin(), reading.end(), [&](const std::string& open) { return SameFileKey(open) == key; }))
      return Fail("the command file " + path + " names itself, directly or through other command files");
    if (reading.size() == kMaxCommandFileDepth)
      return Fail(
          base::Concat("command files nest more than ", std::to_string(kMaxCommandFileDepth), " deep at ", path));
    if (++reads > kMaxCommandFileReads)
      return Fail(
          base::Concat("more than ", std::to_string(kMaxCommandFileReads), " command files are read, at ", path));
    const std::optional<std::string> text = base::ReadWholeFile(path);
    if (!text) return Fail("cannot open command file " + path);
    reading.push_back(path);
    const bool read = Take(CommandFileWords(*text));
    reading.pop_back();
    return read;
  }

  bool Take(const std::vector<std::string>& given) {
    for (const std::string& word : given) {
      if (word.size() > 1 && word[0] == '@') {
        if (!Read(word.substr(1))) return false;
      } else if (words.size() == kMaxWords) {
        return Fail(base::Concat("the command line holds more than ", std::to_string(kMaxWords), " words, at ",
                                 reading.empty() ? word : reading.back()));
      } else {
        words.push_back(word);
      }
    }
    return true;
  }
};

void SetImageBase(const std::string& text, ParsedCommandLine& parsed) {
  std::optional<uint32_t> base = Number(text);
  if (!base || (*base & 0xFFFF))
    parsed.error = "the base must be a multiple of 64 KB: " + text;
  else
    parsed.options.imageBase = *base;
}

// A switch we do not know may be a path of this system; otherwise it is ignored with a warning.
void TakeUnknown(const std::string& word, ParsedCommandLine& parsed) {
  if (LooksLikePath(word))
    parsed.options.inputs.push_back(word);
  else
    parsed.messages.push_back("warning: ignored the unknown switch " + word);
}

// Walks the words of a command line once the command files ("@file") are read in their places: a word that is no
// switch is an input, and each switch goes to `take` with the words and its own index, which it moves past any
// value it takes. Stops at the first error, which a command file or `take` leaves in `parsed`.
template <typename TakeSwitch>
void ReadWords(const std::vector<std::string>& arguments, ParsedCommandLine& parsed, const TakeSwitch& take) {
  CommandFileReader reader;
  if (!reader.Take(arguments)) {
    parsed.error = std::move(reader.error);
    return;
  }
  const std::vector<std::string>& words = reader.words;
  for (size_t i = 0; i < words.size() && parsed.error.empty(); ++i) {
    const std::string& word = words[i];
    if (!LooksLikeSwitch(word))
      parsed.options.inputs.push_back(word);
    else
      take(words, i, word);
  }
}

}  // namespace

ParsedCommandLine ParseLinkCommandLine(const std::vector<std::string>& arguments, bool startedAsLib) {
  ParsedCommandLine parsed;
  Options& options = parsed.options;
  options.library = startedAsLib;
  ReadWords(arguments, parsed, [&](const std::vector<std::string>&, size_t, const std::string& word) {
    LinkSwitch option = SplitSwitch(word);
    if (option.name == "lib") {
      options.library = true;
    } else if (option.name == "out") {
      options.output = option.value;
    } else if (option.name == "dll") {
      options.dll = true;
    } else if (option.name == "def") {
      options.definitionFile = option.value;
    } else if (option.name == "export") {
      options.exports.push_back(option.value.substr(0, option.value.find(',')));
    } else if (option.name == "libpath") {
      options.searchFolders.insert(options.searchFolders.begin(), option.value);
    } else if (option.name == "entry") {
      options.entry = option.value;
    } else if (option.name == "subsystem") {
      std::string kind = base::ToLower(option.value.substr(0, option.value.find(',')));
      if (kind == "console")
        options.subsystem = Subsystem::Console;
      else if (kind == "windows")
        options.subsystem = Subsystem::Windows;
      else
        parsed.error = "unknown subsystem " + option.value;
    } else if (option.name == "base") {
      SetImageBase(option.value, parsed);
    } else if (option.name == "stack") {
      size_t comma = option.value.find(',');
      auto reserve = Number(std::string_view(option.value).substr(0, comma));
      auto commit =
          comma == std::string::npos ? options.stackCommit : Number(std::string_view(option.value).substr(comma + 1));
      if (!reserve || !commit) {
        parsed.error = "cannot read the stack size " + option.value;
        return;
      }
      options.stackReserve = *reserve;
      options.stackCommit = *commit;
    } else if (std::find(IgnoredLinkSwitches.begin(), IgnoredLinkSwitches.end(), option.name) ==
               IgnoredLinkSwitches.end()) {
      TakeUnknown(word, parsed);
    }
  });
  return parsed;
}

ParsedCommandLine ParseGoCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  Options& options = parsed.options;
  options.go = true;
  ReadWords(arguments, parsed, [&](const std::vector<std::string>& words, size_t& i, const std::string& word) {
    // The value of a switch is the next word.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= words.size()) {
        parsed.error = word + " needs a value";
        return std::nullopt;
      }
      return words[++i];
    };
    std::string name = base::ToLower(std::string_view(word).substr(1));
    if (name == "fo") {
      if (auto output = value()) options.output = *output;
    } else if (name == "entry") {
      if (auto entry = value()) options.entry = *entry;
    } else if (name == "export" || name == "exports") {
      if (auto exported = value()) options.exports.push_back(*exported);
    } else if (name == "base") {
      if (auto number = value()) SetImageBase(*number, parsed);
    } else if (name == "console") {
      options.subsystem = Subsystem::Console;
    } else if (name == "dll") {
      options.dll = true;
    } else if (name == "debug") {
      // "/debug coff" and "/debug dbg" are two words; we write no debug records.
      if (i + 1 < words.size() &&
          (base::EqualsIgnoringCase(words[i + 1], "coff") || base::EqualsIgnoringCase(words[i + 1], "dbg")))
        ++i;
    } else if (std::find(IgnoredGoSwitches.begin(), IgnoredGoSwitches.end(), name) == IgnoredGoSwitches.end()) {
      TakeUnknown(word, parsed);
    }
  });
  return parsed;
}

}  // namespace linker
