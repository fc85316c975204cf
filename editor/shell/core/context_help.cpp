#include "editor/shell/core/context_help.h"

#include <cctype>

#include "editor/shell/core/documents.h"

namespace quade {

HelpChoice ChooseContextHelp(std::string_view word, std::string_view keywordList, std::string_view documentPath,
                             const HelpPaths& paths, bool isFunction) {
  using Kind = HelpChoice::Kind;
  if (word.size() < 2) return {};
  // Type-suffixed names and constants get no help.
  if (std::string_view("&%@#$!~").find(word.back()) != std::string_view::npos ||
      std::string_view("&@#$").find(word.front()) != std::string_view::npos)
    return {};
  std::string folder = FolderOf(paths.language);
  auto index = [&](const std::string& file) {
    return file.empty() ? HelpChoice{} : HelpChoice{Kind::Index, file, std::string(word)};
  };
  if (keywordList.find(word) != std::string_view::npos) return index(paths.language);
  std::string upperPath(documentPath);
  for (char& c : upperPath) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upperPath.find(".RC") != std::string::npos) return {Kind::Open, folder + "rc\\rc.chm", ""};
  std::string_view three = word.substr(0, 3), four = word.substr(0, 4);
  for (std::string_view prefix : {"Kst", "Kio", "Kbm", "Kin", "Kpr", "Krt"})
    if (three == prefix) return index(paths.language);
  if (three == "Tib") return {Kind::Open, folder + "tib\\tib.chm", ""};
  if (four == "WinK")
    return paths.language.empty() ? HelpChoice{}
                                  : HelpChoice{Kind::Index, folder + "winK\\WinKHelp.chm", std::string(word), true};
  if (four == "Kmal")
    return paths.language.empty() ? HelpChoice{} : HelpChoice{Kind::Open, folder + "kmal\\kmal.chm", ""};
  if (isFunction) return {};
  return index(paths.win32);
}

}  // namespace quade
