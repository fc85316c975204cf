// Find in Files: the panel's search over a folder tree, with every matching file listed in the console in the
// form whose double-click leads to the match.

#include <windows.h>
//
#include <shlobj.h>

#include <array>
#include <optional>

#include "base/ascii.h"
#include "base/file.h"
#include "base/process.h"
#include "editor/engine/state.h"
#include "editor/text/file_search.h"

namespace quade::engine {
namespace {

using base::Concat;

enum PanelControl {
  kFirstPanelControl = 3107,
  kFolderField = 3111,
  kSearchField = 3112,
  kFilterBox = 3113,
  kSearchNow = 3114,
  kBrowse = 3117,
  kClosePanel = 3118,
  kSubfolders = 3119,
  kWholeWords = 3120,
  kLastPanelControl = 3130,
};

struct Search {
  SearchExpression expression;
  bool subfolders = false, wholeWords = false;
  int searched = 0, matching = 0;
};

std::string FieldText(int id) {
  std::array<char, 1024> text{};
  GetDlgItemTextA(State().host.mainWindow, id, text.data(), text.size());
  return std::string(base::Trim(text.data()));
}

bool IsChecked(int id) { return IsDlgButtonChecked(State().host.mainWindow, id) == BST_CHECKED; }

void SearchFile(Search& search, const std::string& path) {
  const std::optional<std::string> text = base::ReadWholeFile(path);
  // Files that hold zero bytes are no text.
  if (!text || text->empty() || text->find('\0') != text->npos) return;
  ++search.searched;
  if (const auto position = Evaluate(search.expression, *text, search.wholeWords)) {
    ++search.matching;
    State().host.consoleAdd(MatchLine(path, *position));
  }
}

void ScanFolder(Search& search, std::string folder, std::string_view filter) {
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (folder.empty()) return;
  WIN32_FIND_DATAA found;
  const HANDLE entries = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (entries == INVALID_HANDLE_VALUE) return;
  do {
    const std::string_view name = found.cFileName;
    if (name == "." || name == "..") continue;
    const std::string path = Concat(folder, '\\', name);
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (search.subfolders) ScanFolder(search, path, filter);
    } else if (MatchesFilter(path, filter)) {
      SearchFile(search, path);
    }
  } while (FindNextFileA(entries, &found));
  FindClose(entries);
}

void ShowPanel(bool show) {
  const HWND main = State().host.mainWindow;
  for (int id = kFirstPanelControl; id <= kLastPanelControl; ++id) {
    if (const HWND control = GetDlgItem(main, id)) ShowWindow(control, show ? SW_SHOW : SW_HIDE);
  }
  RECT client;
  GetClientRect(main, &client);
  SendMessageA(main, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

void BrowseFolder() {
  std::array<char, MAX_PATH> folder{};
  BROWSEINFOA browse{};
  browse.hwndOwner = State().host.mainWindow;
  browse.pszDisplayName = folder.data();
  browse.lpszTitle = "Choose directory to search";
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  const LPITEMIDLIST chosen = SHBrowseForFolderA(&browse);
  if (!chosen) return;
  if (SHGetPathFromIDListA(chosen, folder.data()))
    SetDlgItemTextA(State().host.mainWindow, kFolderField, folder.data());
  CoTaskMemFree(chosen);
}

}  // namespace

void FindInFiles() {
  const std::string folder = FieldText(kFolderField);
  const std::string words = FieldText(kSearchField);
  const std::string filters = FieldText(kFilterBox);
  if (folder.empty() || words.empty() || filters.empty()) {
    Message("Search Error. Missing Search Parameter.", "Find in Files Error", MB_ICONERROR);
    return;
  }
  Search search{ParseSearchExpression(words), IsChecked(kSubfolders), IsChecked(kWholeWords)};
  State().host.consoleClear();
  State().host.consoleShow();
  State().host.consoleAdd(Concat("> Starting search for: ", words));
  const HWND main = State().host.mainWindow;
  EnableWindow(main, FALSE);
  for (const std::string_view filter : base::Split(filters, ' ')) {
    if (!filter.empty()) ScanFolder(search, folder, filter);
  }
  EnableWindow(main, TRUE);
  State().host.consoleAdd("> Search done.");
  State().host.consoleAdd(Concat("> ", std::to_string(search.matching), " matching files found."));
  State().host.consoleAdd(Concat("> ", std::to_string(search.searched), " files searched."));
}

bool RunFindInFilesCommand(int id) {
  switch (id) {
    case 3362:
      ShowPanel(true);
      return true;
    case kClosePanel:
      ShowPanel(false);
      return true;
    case kBrowse:
      BrowseFolder();
      return true;
    case kSearchNow:
      FindInFiles();
      return true;
    default:
      return false;
  }
}

}  // namespace quade::engine
