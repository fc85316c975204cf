// What the two completion commands offer: the language with the declared names, or the words of the document.

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quade {

using WordList = std::vector<std::string>;

// The statement keywords, and the intrinsics with their argument hints.
WordList GetIntrinsicList();

// Adds the signatures of a declaration file's EXTERNAL lines.
void GetIncludeDeclarations(std::string_view decText, WordList& words);

// Adds the signatures of a source's DECLARE and INTERNAL lines, and its shared constants.
void GetDocumentDeclarations(std::string_view text, WordList& words);

// The words that begin with the prefix, each once, sorted by their character codes.
WordList FilterByPrefix(const WordList& words, std::string_view prefix);

// The longer words of the text's code that begin with the prefix, each once and sorted. The language's own
// words are left out.
WordList WordsCompleting(std::string_view text, std::string_view prefix);

}  // namespace quade
