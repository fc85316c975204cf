#include "editor/shell/core/documents.h"

#include <algorithm>
#include <cctype>

#include "editor/options/settings.h"

namespace quade {
namespace {

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool OneOf(std::string_view value, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool IsBinaryText(std::string_view text) { return text.substr(0, 65536).find('\0') != std::string_view::npos; }

std::string StripTrailingBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool lineEndFollows = false;
  for (size_t i = text.size(); i-- > 0;) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lineEndFollows = true;
    } else if (c == ' ' || c == '\t') {
      if (lineEndFollows) continue;
    } else {
      lineEndFollows = false;
    }
    out.push_back(c);
  }
  std::reverse(out.begin(), out.end());
  return out;
}

std::optional<NameParts> SplitFileName(std::string_view name) {
  std::string trimmed = TrimSetting(name);
  size_t dot = trimmed.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  return NameParts{trimmed.substr(0, dot), trimmed.substr(dot + 1)};
}

std::string FileNameOf(std::string_view path) {
  size_t slash = path.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FolderOf(std::string_view path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string UpperExtension(std::string_view path) {
  std::string name = FileNameOf(path);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : Upper(std::string_view(name).substr(dot + 1));
}

bool IsSourceExtension(std::string_view ext) { return OneOf(ext, {"K", "KL", "KVR", "DEC", "RC", "ASM", "KRT"}); }

bool IsKnownExtension(std::string_view ext) {
  return OneOf(ext, {"K", "KVR", "KL", "RC", "DEC", "HTML", "HTM", "S", "ASM", "KRT"});
}

std::optional<std::string> ReadForDocument(std::string_view path, bool trim, Files& files, Dialogs& dialogs) {
  std::string text;
  if (int error = files.Read(path, text)) {
    dialogs.Ask("Error loading file " + std::string(path) + ": " + files.ErrorText(error), " OpenThisFile", Buttons::Ok,
                Icon::Error);
    return std::nullopt;
  }
  if (IsBinaryText(text) && !IsSourceExtension(UpperExtension(path))) {
    dialogs.Ask(std::string(path) +
                    "\r\nThe file is not in ASCII or ANSI format.\t\r\nIt will not be loaded into the editor.\t",
                " Not a valid text file", Buttons::Ok, Icon::Warning);
    return std::nullopt;
  }
  return trim ? StripTrailingBlanks(text) : text;
}

std::string UntitledName(int counter) { return "Untitled" + std::to_string(counter) + ".k"; }

std::string ProposedSaveName(std::string_view caption) {
  std::string name(caption);
  if (Upper(name.substr(0, 8)) == "UNTITLED" && name.find('.') == std::string::npos) name += ".k";
  return name;
}

bool IsUntitledPath(std::string_view path) {
  return FolderOf(path).empty() && path.find(':') == std::string_view::npos && Upper(path.substr(0, 8)) == "UNTITLED";
}

std::string FormatFileSetLine(const FileSetLine& line) {
  std::string text = line.path + "|" + std::to_string(line.caret) + "|" + std::to_string(line.bookmarks.size());
  for (long long mark : line.bookmarks) text += "|" + std::to_string(mark);
  return text;
}

FileSetLine ParseFileSetLine(std::string_view text) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t bar = text.find('|', start);
    fields.emplace_back(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  FileSetLine line;
  line.path = TrimSetting(fields[0]);
  if (fields.size() > 1) line.caret = TextToInt(fields[1]);
  long long count = fields.size() > 2 ? TextToInt(fields[2]) : 0;
  for (size_t i = 3; i < fields.size() && static_cast<long long>(i - 3) < count; ++i) {
    // A field that is no number is left out rather than read as line 0.
    std::string field = TrimSetting(fields[i]);
    if (!field.empty() &&
        std::all_of(field.begin(), field.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      line.bookmarks.push_back(TextToInt(field));
  }
  return line;
}

std::string EncodeQueryWord(std::string_view word) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : word) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace quade
