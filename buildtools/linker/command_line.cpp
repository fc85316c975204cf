// The two command lines over the linker.
//
// Switches take "/" or "-" and any case. Since a path may begin with "/" too, a word is a switch only when its
// name is one we know; anything else that looks like a path is an input.

#include <algorithm>
#include <array>
#include <charconv>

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

bool ReadCommandFile(const std::string& word, std::vector<std::string>& queue, size_t at, std::string& error) {
  std::optional<std::string> text = base::ReadWholeFile(word.substr(1));
  if (!text) {
    error = "cannot open command file " + word.substr(1);
    return false;
  }
  std::vector<std::string> words = CommandFileWords(*text);
  queue.insert(queue.begin() + static_cast<std::ptrdiff_t>(at), words.begin(), words.end());
  return true;
}

}  // namespace

ParsedCommandLine ParseLinkCommandLine(const std::vector<std::string>& arguments, bool startedAsLib) {
  ParsedCommandLine parsed;
  Options& options = parsed.options;
  options.library = startedAsLib;
  std::vector<std::string> queue = arguments;
  for (size_t i = 0; i < queue.size(); ++i) {
    std::string word = queue[i];
    if (word.size() > 1 && word[0] == '@') {
      if (!ReadCommandFile(word, queue, i + 1, parsed.error)) return parsed;
      continue;
    }
    if (!LooksLikeSwitch(word)) {
      options.inputs.push_back(word);
      continue;
    }
    LinkSwitch option = SplitSwitch(word);
    if (option.name == "lib")
      options.library = true;
    else if (option.name == "out")
      options.output = option.value;
    else if (option.name == "dll")
      options.dll = true;
    else if (option.name == "def")
      options.definitionFile = option.value;
    else if (option.name == "export")
      options.exports.push_back(option.value.substr(0, option.value.find(',')));
    else if (option.name == "libpath")
      options.searchFolders.insert(options.searchFolders.begin(), option.value);
    else if (option.name == "entry")
      options.entry = option.value;
    else if (option.name == "subsystem") {
      std::string kind = base::ToLower(option.value.substr(0, option.value.find(',')));
      if (kind == "console")
        options.subsystem = Subsystem::Console;
      else if (kind == "windows")
        options.subsystem = Subsystem::Windows;
      else {
        parsed.error = "unknown subsystem " + option.value;
        return parsed;
      }
    } else if (option.name == "base") {
      auto value = Number(option.value);
      if (!value || (*value & 0xFFFF)) {
        parsed.error = "the base must be a multiple of 64 KB: " + option.value;
        return parsed;
      }
      options.imageBase = *value;
    } else if (option.name == "stack") {
      size_t comma = option.value.find(',');
      auto reserve = Number(std::string_view(option.value).substr(0, comma));
      auto commit =
          comma == std::string::npos ? options.stackCommit : Number(std::string_view(option.value).substr(comma + 1));
      if (!reserve || !commit) {
        parsed.error = "cannot read the stack size " + option.value;
        return parsed;
      }
      options.stackReserve = *reserve;
      options.stackCommit = *commit;
    } else if (std::find(IgnoredLinkSwitches.begin(), IgnoredLinkSwitches.end(), option.name) !=
               IgnoredLinkSwitches.end()) {
      continue;
    } else if (LooksLikePath(word)) {
      options.inputs.push_back(word);
    } else {
      parsed.messages.push_back("warning: ignored the unknown switch " + word);
    }
  }
  return parsed;
}

ParsedCommandLine ParseGoCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  Options& options = parsed.options;
  options.go = true;
  std::vector<std::string> queue = arguments;
  auto next = [&](size_t& i, const std::string& word) -> std::optional<std::string> {
    if (i + 1 >= queue.size()) {
      parsed.error = word + " needs a value";
      return std::nullopt;
    }
    return queue[++i];
  };
  for (size_t i = 0; i < queue.size(); ++i) {
    std::string word = queue[i];
    if (word.size() > 1 && word[0] == '@') {
      if (!ReadCommandFile(word, queue, i + 1, parsed.error)) return parsed;
      continue;
    }
    if (!LooksLikeSwitch(word)) {
      options.inputs.push_back(word);
      continue;
    }
    std::string name = base::ToLower(std::string_view(word).substr(1));
    if (name == "fo") {
      auto value = next(i, word);
      if (!value) return parsed;
      options.output = *value;
    } else if (name == "entry") {
      auto value = next(i, word);
      if (!value) return parsed;
      options.entry = *value;
    } else if (name == "export" || name == "exports") {
      auto value = next(i, word);
      if (!value) return parsed;
      options.exports.push_back(*value);
    } else if (name == "base") {
      auto value = next(i, word);
      if (!value) return parsed;
      auto number = Number(*value);
      if (!number || (*number & 0xFFFF)) {
        parsed.error = "the base must be a multiple of 64 KB: " + *value;
        return parsed;
      }
      options.imageBase = *number;
    } else if (name == "console") {
      options.subsystem = Subsystem::Console;
    } else if (name == "dll") {
      options.dll = true;
    } else if (name == "debug") {
      // "/debug coff" and "/debug dbg" are two words; we write no debug records.
      if (i + 1 < queue.size() &&
          (base::EqualsIgnoringCase(queue[i + 1], "coff") || base::EqualsIgnoringCase(queue[i + 1], "dbg")))
        ++i;
    } else if (name == "ni" || name == "nw" || name == "no" || name == "files" || name == "largeaddressaware") {
      continue;
    } else if (LooksLikePath(word)) {
      options.inputs.push_back(word);
    } else {
      parsed.messages.push_back("warning: ignored the unknown switch " + word);
    }
  }
  return parsed;
}

}  // namespace linker
