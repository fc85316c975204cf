/*
 * Carries out saving, closing, renaming and deleting of a document, asking the user through
 * Dialogs and reaching the disk through Files. The functions share no state; each reports its
 * outcome for the caller to act on. Work that belongs to the caller, such as saving or closing the
 * window, comes in as a callback whose result can stop the operation. Questions and checks come
 * before the first write, rename or removal, so a refusal leaves the disk alone.
 */
#include "editor/shell/core/saving.h"

#include "editor/shell/core/documents.h"

namespace quade {

SaveResult SaveText(const SaveRequest& request, Files& files, Dialogs& dialogs) {
  std::string proposed = request.untitled ? ProposedSaveName(request.path) : request.path;
  std::string oldExtension = UpperExtension(proposed);
  // An unknown type counts as none, so that a save from it to a known type is reported as a
  // change.
  if (!IsKnownExtension(oldExtension)) oldExtension.clear();

  std::string target = request.path;
  if (request.untitled || request.saveAs) {
    std::string folder = request.untitled ? request.saveAsFolder : FolderOf(request.path);
    std::optional<std::string> chosen = dialogs.AskSavePath("", FileNameOf(proposed), folder);
    if (!chosen || chosen->empty()) return {SaveOutcome::Cancelled, {}, false};
    target = *chosen;
    // The check is optional, as an empty function skips it. It runs only for a path chosen in the
    // dialog; a plain save keeps the document's own path.
    if (request.openElsewhere && request.openElsewhere(target)) {
      dialogs.Ask(target + "\r\nThis file is open in another document. Close that document first.\t", " SaveFile Error",
                  Buttons::Ok, Icon::Error);
      return {SaveOutcome::Failed, target, false};
    }
  }

  std::string text = request.trim ? StripTrailingBlanks(request.text) : request.text;
  // Refused before the disk is touched, so an existing file keeps its content.
  if (text.empty()) {
    dialogs.Ask("Error saving the empty file " + target, " SaveFile Error", Buttons::Ok, Icon::Error);
    return {SaveOutcome::Failed, target, false};
  }
  // The old bytes become the backup only once the new ones are in place, so a save that is refused or fails
  // (a read-only file, a full disk) leaves an older backup alone. A backup that cannot be made is no reason to
  // stop.
  std::string old;
  // The old bytes must be read before Replace puts the new ones in their place. For a new file, or
  // one that cannot be read, this is false and no backup is written.
  const bool backup = request.backup && files.Exists(target) && files.Read(target, old) == 0;
  if (int error = files.Replace(target, text)) {
    dialogs.Ask("Error saving the file " + target + ": " + files.ErrorText(error), " SaveFile Error", Buttons::Ok,
                Icon::Error);
    return {SaveOutcome::Failed, target, false};
  }
  // The suffix follows the full name, so "a.k" and "a.rc" get separate backups, "a.k.bak" and
  // "a.rc.bak".
  if (backup) files.Replace(target + ".bak", old);
  std::string newExtension = UpperExtension(target);
  return {SaveOutcome::Saved, target, !newExtension.empty() && newExtension != oldExtension};
}

CloseOutcome DecideClose(bool modified, std::string_view fileName, Dialogs& dialogs,
                         const std::function<SaveOutcome()>& save) {
  if (!modified) return CloseOutcome::Close;
  switch (
      dialogs.Ask(" Save current changes? " + std::string(fileName), " QUADE", Buttons::YesNoCancel, Icon::Warning)) {
    case Answer::Yes:
      // A save that was cancelled or failed keeps the document open, so its changes are not lost.
      return save() == SaveOutcome::Saved ? CloseOutcome::Close : CloseOutcome::Keep;
    case Answer::No:
      return CloseOutcome::Close;
    default:
      return CloseOutcome::Keep;
  }
}

// Returns the message for the first check that fails, or an empty string when the new path may be
// used.
std::string RenameRefusal(std::string_view newPath, Files& files,
                          const std::function<bool(std::string_view)>& tabShows) {
  std::string path(newPath);
  if (files.Exists(path)) return path + "\r\nThis file already exists!\t";
  std::string ext = UpperExtension(path);
  if (!IsKnownExtension(ext)) return path + "\r\nNot a valid file extension!\t";
  std::string name = FileNameOf(path);
  // Tabs are asked by bare file name, so a tab showing a file of the same name from another folder
  // also blocks the rename.
  if (tabShows(name)) return name + "\r\nA tab with this file name is open!\t";
  return {};
}

RenameResult RenameDocumentFile(std::string_view path, bool untitled, Files& files, Dialogs& dialogs,
                                const std::function<bool(std::string_view)>& tabShows,
                                const std::function<std::string(std::string_view)>& absolute) {
  std::string oldPath(path);
  if (untitled || oldPath.empty()) return {};
  if (dialogs.Ask(oldPath + "\r\nRename this file?\t", "Rename File", Buttons::YesNo, Icon::Error) != Answer::Yes)
    return {};
  std::optional<std::string> chosen = dialogs.AskSavePath("Rename File", "", FolderOf(oldPath));
  if (!chosen || chosen->empty()) return {};
  // Made absolute first, so that the checks, the rename and the returned path all use the same
  // string.
  std::string newPath = absolute(*chosen);
  std::string refusal = RenameRefusal(newPath, files, tabShows);
  if (!refusal.empty()) {
    dialogs.Ask(refusal, "Rename File", Buttons::Ok, Icon::Error);
    return {};
  }
  if (int error = files.Rename(oldPath, newPath)) {
    dialogs.Ask(newPath + "\r\nThe file could not be renamed (error " + std::to_string(error) + ").\t", "Rename File",
                Buttons::Ok, Icon::Error);
    return {};
  }
  return {true, newPath};
}

bool DeleteDocumentFiles(std::string_view path, bool untitled, bool project, Files& files, Dialogs& dialogs,
                         const std::function<bool()>& close) {
  std::string file(path);
  // An untitled document has no file to delete, so it is closed without the question.
  if (untitled) return close();
  std::string question = project ? file +
                                       "\r\nThis file and all associated build files\r\n(.asm, .rc, .exe., .mak, "
                                       "etc) marked for deletion.\r\nDelete them all?"
                                 : file + "\r\nFile marked for deletion. Delete it?\t";
  if (dialogs.Ask(question, project ? "Delete Project Files" : "Delete File", Buttons::YesNo, Icon::Error) !=
      Answer::Yes)
    return false;
  // The document closes before anything is removed; if the close is refused, its files stay.
  if (!close()) return false;
  files.Remove(file);
  // The sibling names are built without looking at the disk, so some may not exist; the results of
  // Remove do not affect the return value.
  if (project)
    for (const std::string& sibling : ProjectFiles(file)) files.Remove(sibling);
  return true;
}

std::vector<std::string> ProjectFiles(std::string_view path) {
  std::vector<std::string> list;
  std::string name = FileNameOf(path);
  std::optional<NameParts> parts = SplitFileName(name);
  // A name that cannot be split serves whole as the base. "C:\p\demo.k" gives "C:\p\demo.asm",
  // "C:\p\demo.exe" and so on.
  std::string base = parts ? parts->base : name;
  // An empty base name would name every sibling's extension alone.
  if (base.empty()) return list;
  std::string folder = FolderOf(path);
  for (const char* ext : {".asm", ".exe", ".rc", ".mak", ".bat", ".def", ".obj", ".rbj", ".res"})
    list.push_back(folder + base + ext);
  return list;
}

}  // namespace quade
