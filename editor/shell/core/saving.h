// What saving and closing a document decide, apart from any window: the text to write, the name to write it
// under, the backup, and whether a document may close. The caller applies the outcome to its view.

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/files/host.h"

namespace quade {

enum class SaveOutcome { Saved, Cancelled, Failed };

struct SaveRequest {
  std::string path;  // the document's full path, or its untitled name
  bool untitled = false;
  bool saveAs = false;
  std::string text;
  bool trim = false;
  bool backup = true;
  std::string saveAsFolder;  // where Save As starts for an untitled document
  // Whether another document holds a file; a save onto it is refused, so that no file has two documents.
  std::function<bool(std::string_view)> openElsewhere;
};

struct SaveResult {
  SaveOutcome outcome = SaveOutcome::Failed;
  std::string target;
  bool retype = false;  // the type changed, so the view is set up again for the new name
};

SaveResult SaveText(const SaveRequest& request, Files& files, Dialogs& dialogs);

enum class CloseOutcome { Close, Keep };

// The save prompt of a closing document: Yes closes only after a completed save, Cancel keeps it, and so does a
// Yes whose save failed or was cancelled.
CloseOutcome DecideClose(bool modified, std::string_view fileName, Dialogs& dialogs,
                         const std::function<SaveOutcome()>& save);

// Checks a rename before anything is touched; the text of the refusal, or empty when it may go ahead.
// tabNames are the file names shown on the tabs.
std::string RenameRefusal(std::string_view newPath, Files& files,
                          const std::function<bool(std::string_view)>& tabShows);

struct RenameResult {
  bool renamed = false;
  std::string newPath;
};
// Asks, checks and renames the document's file; on any refusal or failure the file is left as it was. The
// chosen name is made absolute by `absolute` before anything looks at it.
RenameResult RenameDocumentFile(std::string_view path, bool untitled, Files& files, Dialogs& dialogs,
                                const std::function<bool(std::string_view)>& tabShows,
                                const std::function<std::string(std::string_view)>& absolute);

// The deleting commands: asks, then closes the document through `close`, and deletes only when it really
// closed. An untitled document is only closed. True when the document closed.
bool DeleteDocumentFiles(std::string_view path, bool untitled, bool project, Files& files, Dialogs& dialogs,
                         const std::function<bool()>& close);

// The files that Delete project files removes beside the document, in order.
std::vector<std::string> ProjectFiles(std::string_view path);

}  // namespace quade
