// Text rules of documents: names, types, the loaded and saved bytes, and the one-line form of a document's
// place that the saved file set and the recent files share.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/shell/core/host.h"

namespace quade {

// -1 style flags of the system are plain bools here.
bool IsBinaryText(std::string_view text);

// Drops the blanks and tabs that stand right before a CR or LF; blanks at the very end stay.
std::string StripTrailingBlanks(std::string_view text);

struct NameParts {
  std::string base, extension;
};
// Splits a trimmed name at its last dot; nothing for an empty name or one without a dot.
std::optional<NameParts> SplitFileName(std::string_view name);

// The extension after the file name's last dot, in capitals, without the dot; empty when there is none.
std::string UpperExtension(std::string_view path);

// Types whose files are never refused as binary (a UTF-16 resource script holds zero bytes).
bool IsSourceExtension(std::string_view upperExtension);
// Types that decide the view's set-up; a save to another of them sets the view up again.
bool IsKnownExtension(std::string_view upperExtension);

// A file's text for a document, read with the checks of opening: a file that cannot be read, and one that is not
// text and has no source type, are refused with a message and give nothing, so that no empty document can later
// be saved over the real file. `trim` drops the blanks before line ends.
std::optional<std::string> ReadForDocument(std::string_view path, bool trim, Files& files, Dialogs& dialogs);

std::string FileNameOf(std::string_view path);
// The folder with its closing backslash, or empty.
std::string FolderOf(std::string_view path);

std::string UntitledName(int counter);
// The name proposed by Save As for an untitled document: "Untitled3" gains ".k", "Untitled3.k" stays.
std::string ProposedSaveName(std::string_view caption);

struct FileSetLine {
  std::string path;
  long long caret = 0;
  std::vector<long long> bookmarks;
  bool operator==(const FileSetLine&) const = default;
};

std::string FormatFileSetLine(const FileSetLine& line);
// A bare path gives caret 0 and no bookmarks. Only the bookmark fields that are there count, whatever the stored
// count says, so a damaged line can neither mark line 0 nor run for ever.
FileSetLine ParseFileSetLine(std::string_view text);

// A document's path is the caption of its window for the rest of the editor; untitled ones get no folder.
bool IsUntitledPath(std::string_view path);

// Percent-encodes a word for a web address's query.
std::string EncodeQueryWord(std::string_view word);

}  // namespace quade
