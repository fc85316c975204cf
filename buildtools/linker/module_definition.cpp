// Reading module-definition files.

#include "buildtools/linker/module_definition.h"

#include <array>
#include <span>

#include "base/ascii.h"

namespace linker {

namespace {

// The lines that start a section of the file. Only the upper-case spelling counts, since export names may spell
// the same words.
constexpr std::array<std::string_view, 9> Keywords = {"LIBRARY", "NAME",     "EXPORTS",   "IMPORTS",    "SECTIONS",
                                                      "VERSION", "HEAPSIZE", "STACKSIZE", "DESCRIPTION"};

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
    } else if (line[at] == '=') {
      words.emplace_back("=");
      ++at;
    } else if (line[at] == '"') {
      size_t end = line.find('"', at + 1);
      if (end == std::string_view::npos) end = line.size();
      words.emplace_back(line.substr(at + 1, end - at - 1));
      at = end + 1;
    } else {
      size_t end = line.find_first_of(" \t=", at);
      if (end == std::string_view::npos) end = line.size();
      words.emplace_back(line.substr(at, end - at));
      at = end;
    }
  }
  return words;
}

std::optional<uint16_t> OrdinalWord(std::string_view word) {
  if (word.size() < 2 || word[0] != '@') return std::nullopt;
  uint32_t value = 0;
  for (char c : word.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > 0xFFFF) return std::nullopt;
  }
  return static_cast<uint16_t>(value);
}

bool IsIdentifierCharacter(char c) { return base::IsLetterOrDigit(c) || c == '_'; }

}  // namespace

std::string CanonicalSuffixName(std::string_view name) {
  if (name.size() < 2 || IsIdentifierCharacter(name.back())) return std::string(name);
  struct Suffix {
    char mark;
    std::string_view spelled;
  };
  static constexpr Suffix single[] = {{'@', "%SBYTE"}, {'%', "%SSHORT"}, {'&', "%SLONG"},
                                      {'~', "%KLONG"}, {'!', "%SINGLE"}, {'#', "%DOUBLE"}};
  static constexpr Suffix twin[] = {
      {'@', "%UBYTE"}, {'%', "%USHORT"}, {'&', "%ULONG"}, {'$', "%GIANT"}, {'#', "%LONGDOUBLE"}};
  bool oneCharacter = IsIdentifierCharacter(name[name.size() - 2]);
  char mark = oneCharacter ? name.back() : name[name.size() - 2];
  size_t cut = oneCharacter ? 1 : 2;
  for (const Suffix& suffix : oneCharacter ? std::span<const Suffix>(single) : std::span<const Suffix>(twin))
    if (suffix.mark == mark) return std::string(name.substr(0, name.size() - cut)) + std::string(suffix.spelled);
  return std::string(name);
}

ModuleDefinitionResult ReadModuleDefinition(std::string_view text) {
  ModuleDefinitionResult result;
  bool inExports = false;
  size_t number = 0;
  while (!text.empty()) {
    ++number;
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (size_t comment = line.find(';'); comment != std::string_view::npos) line = line.substr(0, comment);
    std::vector<std::string> words = Words(line);
    if (words.empty()) continue;

    if (base::EqualsIgnoringCase(words[0], "/EXPORT")) {
      if (words.size() < 2) {
        result.error = "line " + std::to_string(number) + ": /EXPORT without a name";
        return result;
      }
      DefinedExport entry{words[1]};
      if (words.size() > 3 && words[2] == "=") entry.internal = words[3];
      result.definition.exports.push_back(std::move(entry));
      continue;
    }
    bool isKeyword = false;
    for (std::string_view keyword : Keywords) isKeyword |= words[0] == keyword;
    // Among the exports, a word alone on its line is a name even when it spells a keyword with a value, and so is
    // one that an ordinal or a forwarder follows, which no keyword's value begins with.
    bool takesValue = words[0] != "EXPORTS" && words[0] != "IMPORTS" && words[0] != "SECTIONS";
    if (inExports && takesValue && (words.size() == 1 || words[1] == "=" || OrdinalWord(words[1]))) isKeyword = false;
    if (isKeyword) {
      inExports = words[0] == "EXPORTS";
      if (words[0] == "LIBRARY" || words[0] == "NAME") result.definition.library = words.size() > 1 ? words[1] : "";
      // "EXPORTS name" puts the first export on the keyword's own line.
      if (inExports && words.size() > 1)
        words.erase(words.begin());
      else
        continue;
    }
    if (!inExports) continue;

    DefinedExport entry;
    size_t at = 0;
    if (!OrdinalWord(words[0])) {
      entry.name = words[at++];
      if (at + 1 < words.size() && words[at] == "=") {
        entry.internal = words[at + 1];
        at += 2;
      }
    }
    for (; at < words.size(); ++at) {
      if (auto ordinal = OrdinalWord(words[at]))
        entry.ordinal = ordinal;
      else if (words[at] == "NONAME")
        entry.noName = true;
      else if (words[at] == "DATA" || words[at] == "CONSTANT")
        entry.data = true;
      else if (words[at] == "PRIVATE")
        continue;
      else {
        result.error = "line " + std::to_string(number) + ": cannot read \"" + words[at] + "\"";
        return result;
      }
    }
    result.definition.exports.push_back(std::move(entry));
  }
  return result;
}

}  // namespace linker
