// Documents: the MDI child of one file, its view, its tab and the stamp of the file as last loaded or saved.
//
// Loading and saving go by length, so zero bytes survive; a file that cannot be read, or is refused as binary,
// creates no document, so nothing empty can later be saved over the real file.

#include "editor/shell/core/documents.h"

#include <windows.h>

#include <Scintilla.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

#include "editor/shell/core/menus.h"
#include "editor/shell/frame_parts.h"
#include "editor/shell/state.h"

namespace quade {
namespace {

// Opens, reloads, saves, renames and closes documents, and answers the window messages of their
// MDI children. CreateDocument puts a Document on the list in Shell() and passes its address
// through WM_MDICREATE; DocumentProc ties it to the window, and DocumentOf finds it again from
// there. Text read from disk reaches the view through LoadText, and the stamp is renewed with it,
// so that CheckForOutsideChange can tell another program's write from our own. Questions are asked
// under HoldChecks, which keeps that check quiet. The list owns the documents: once CloseDocument
// returns true, references to that document are dead.
constexpr char kDocumentClass[] = "QUADE32";

// Loads bytes into a view as they are, zero bytes included, and marks the result unmodified with no undo.
void LoadText(HWND view, std::string_view text) {
  // A read-only view ignores clearing and adding, so the flag is lifted for the load and put back
  // at the end. The undo buffer is emptied after the text is in, else the user could undo the load
  // itself; SCI_ADDTEXT leaves the caret behind the new text, hence the jump to 0.
  bool readOnly = Sci(view, SCI_GETREADONLY);
  if (readOnly) Sci(view, SCI_SETREADONLY, 0);
  Sci(view, SCI_CLEARALL);
  Sci(view, SCI_ADDTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  Sci(view, SCI_EMPTYUNDOBUFFER);
  Sci(view, SCI_SETSAVEPOINT);
  Sci(view, SCI_GOTOPOS, 0);
  if (readOnly) Sci(view, SCI_SETREADONLY, 1);
}

// Reads a file for a document, with the checks and messages of opening; nothing when it is refused.
std::optional<std::string> ReadDocumentFile(std::string_view path) {
  // The hold covers the messages of a refusal too: a closing box gives the focus back to a
  // document, whose outside-change check could otherwise ask a question of its own.
  HoldChecks hold;
  return ReadForDocument(path, LoadEditorOptions(Shell().settings, "").TrimTrailingBlanks == 1, Shell().files,
                         Shell().dialogs);
}

}  // namespace

// The word at a position, of the view's word characters.
std::string WordAt(HWND view, LRESULT position) {
  // The start search passes 1 and stays within word characters; the end search passes 0 and
  // follows whatever kind of character stands at the position. With the caret just behind "foo" in
  // "foo bar" the range is 0 to 4 and takes in the blank, which is why the text still goes through
  // TrimSetting.
  LRESULT start = Sci(view, SCI_WORDSTARTPOSITION, position, 1), end = Sci(view, SCI_WORDENDPOSITION, position, 0);
  if (end <= start) return {};
  std::string word(static_cast<size_t>(end - start) + 1, '\0');
  Sci_TextRangeFull range{{start, end}, word.data()};
  Sci(view, SCI_GETTEXTRANGEFULL, 0, reinterpret_cast<LPARAM>(&range));
  return TrimSetting(word.substr(0, word.find('\0')));
}

namespace {

void ShowContextMenu(Document& document, POINT screen) {
  HWND view = document.view;
  bool selection = Sci(view, SCI_GETSELECTIONSTART) != Sci(view, SCI_GETSELECTIONEND);
  HMENU menu = CreatePopupMenu();
  for (Command command : DocumentMenuItems()) {
    if ((NeedsSelection(command) && !selection) || (NeedsNoSelection(command) && selection)) continue;
    AppendMenuA(menu, MF_STRING, Id(command), MenuLabel(RowOf(command)).c_str());
  }
  std::string word = WordAt(view, Sci(view, SCI_GETCURRENTPOS));
  if (!word.empty()) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    std::string function = word.substr(0, 64);
    AppendMenuA(menu, MF_STRING, Id(Command::GotoFunction), function.c_str());
    std::string search = "Search Web for \"" + word.substr(0, 46) + "\"";
    AppendMenuA(menu, MF_STRING, Id(Command::SearchWeb), search.c_str());
  }
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, Id(Command::GotoLastPosition), RowOf(Command::GotoLastPosition).label);
  MakeOwnerDrawn(menu);
  // With TPM_RETURNCMD the choice is the return value, 0 when the menu was dismissed. Nothing may
  // use the document after the send below, since a command can close it.
  int chosen = TrackPopupMenu(menu, TPM_RETURNCMD, screen.x, screen.y, 0, document.window, nullptr);
  DestroyMenu(menu);
  if (chosen) SendMessageA(Shell().main, WM_COMMAND, chosen, 0);
}

void Loaded(Document& document) {
  if (Shell().hooks.loaded) Shell().hooks.loaded(document.view, document.path);
}

constexpr UINT kRenewFrameCaption = WM_USER + 998;

// Before WM_CREATE and after WM_DESTROY the user data is 0 and no document is found, so the cases
// that use one test it first. Cases that end in break go on to DefMDIChildProcA, which needs
// WM_SIZE for a maximized child.
LRESULT CALLBACK DocumentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Document* document = DocumentOf(window);
  switch (message) {
    case WM_CREATE: {
      auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
      // For an MDI child lpCreateParams points to the MDICREATESTRUCTA, whose lParam
      // CreateDocument filled with the Document's address. It is tied to the window before the
      // view is made, so messages sent meanwhile already find it.
      auto* mdi = reinterpret_cast<MDICREATESTRUCTA*>(create->lpCreateParams);
      document = reinterpret_cast<Document*>(mdi->lParam);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(document));
      document->window = window;
      document->view =
          CreateWindowExA(0, "Scintilla", "",
                          WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                              ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_NOHIDESEL,
                          0, 0, 0, 0, window, reinterpret_cast<HMENU>(Id(Control::View)), Shell().instance, nullptr);
      // Every position and length the editor handles counts bytes of the system's code page; the component's
      // default, UTF-8, would mix two encodings in one document.
      Sci(document->view, SCI_SETCODEPAGE, 0);
      return 0;
    }
    case WM_SIZE:
      if (document && document->view) MoveWindow(document->view, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      // Maximized after it was activated: the caption is renewed then too.
      if (wParam == SIZE_MAXIMIZED) PostMessageA(window, kRenewFrameCaption, 0, 0);
      break;
    case WM_SETFOCUS:
      if (document) PostMessageA(window, kRestoreFocus, reinterpret_cast<WPARAM>(document->view), 0);
      return 0;
    case WM_MDIACTIVATE:
      if (document && reinterpret_cast<HWND>(lParam) == window) {
        // The frame's caption names the maximized document, but the system does not renew it when another
        // maximized document takes over; it does when that document's text is set, once the change is done.
        PostMessageA(window, kRenewFrameCaption, 0, 0);
        SelectTab(*document);
        UpdateStatusBar();
        if (Shell().hooks.activeChanged) Shell().hooks.activeChanged();
      }
      break;
    case kRenewFrameCaption:
      // The message was posted, so by now the window may no longer be maximized or active; the
      // caption is then left alone. The text set is the path the window already carries.
      if (document && IsZoomed(window) &&
          reinterpret_cast<HWND>(SendMessageA(Shell().client, WM_MDIGETACTIVE, 0, 0)) == window)
        SetWindowTextA(window, document->path.c_str());
      return 0;
    case kRestoreFocus:
      if (document) {
        CheckForOutsideChange(*document);
        if (wParam) SetFocus(reinterpret_cast<HWND>(wParam));
        UpdateStatusBar();
        SelectTab(*document);
      }
      return 0;
    case WM_MEASUREITEM:
      if (wParam == 0 && MeasureMenuItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return TRUE;
      break;
    case WM_DRAWITEM:
      if (wParam == 0 && DrawMenuItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam))) return TRUE;
      break;
    case WM_MENUCHAR:
      if (HIWORD(wParam) == MF_POPUP) return MenuCharacter(wParam, lParam);
      break;
    case WM_CONTEXTMENU:
      if (document) ShowContextMenu(*document, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_COMMAND:
      // The view reports its own focus and text changes by WM_COMMAND under this id; passed on,
      // they could be taken for commands.
      if (LOWORD(wParam) == Id(Control::View)) break;
      // The context menu's commands are the main window's.
      SendMessageA(Shell().main, WM_COMMAND, wParam, lParam);
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (document && header->hwndFrom == document->view) {
        auto* notification = reinterpret_cast<SCNotification*>(lParam);
        // This alone keeps the tab's mark in step here: LoadText and SaveDocument only set the
        // save point, and undoing back to it clears the mark as well.
        if (header->code == SCN_SAVEPOINTREACHED || header->code == SCN_SAVEPOINTLEFT)
          MarkTabModified(*document, header->code == SCN_SAVEPOINTLEFT);
        if (header->code == SCN_SAVEPOINTREACHED || header->code == SCN_SAVEPOINTLEFT || header->code == SCN_UPDATEUI)
          UpdateStatusBar();
        if (Shell().hooks.notify) Shell().hooks.notify(window, document->view, *notification);
      }
      break;
    }
    case WM_CLOSE:
      // After a completed close the window is destroyed and the Document freed, so neither may be
      // used below. Returning 0 keeps the default procedure from destroying a window the user
      // chose to keep.
      if (document) CloseDocument(*document);
      return 0;
    case WM_DESTROY:
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      break;
  }
  return DefMDIChildProcA(window, message, wParam, lParam);
}

}  // namespace

bool RegisterDocumentClass() {
  WNDCLASSEXA c{sizeof c};
  c.lpfnWndProc = DocumentProc;
  c.cbWndExtra = 4;
  c.hInstance = Shell().instance;
  c.hIcon = LoadIconA(Shell().instance, MAKEINTRESOURCEA(280));
  c.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32513));  // the I-beam
  c.lpszClassName = kDocumentClass;
  return RegisterClassExA(&c) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

Document* DocumentOf(HWND window) {
  if (!window) return nullptr;
  // The stored pointer is only compared with the list, not followed, so a window whose user data
  // is 0 or means something else simply gives nullptr.
  auto* document = reinterpret_cast<Document*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  for (auto& d : Shell().documents)
    if (d.get() == document) return document;
  return nullptr;
}

Document* ActiveDocument() {
  if (!Shell().client) return nullptr;
  return DocumentOf(reinterpret_cast<HWND>(SendMessageA(Shell().client, WM_MDIGETACTIVE, 0, 0)));
}

Document* FindDocument(std::string_view path) {
  for (auto& d : Shell().documents)
    if (SamePath(d->path, path)) return d.get();
  return nullptr;
}

void ActivateDocument(Document& document) {
  if (IsIconic(document.window))
    SendMessageA(Shell().client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(document.window), 0);
  else
    SendMessageA(Shell().client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(document.window), 0);
  SelectTab(document);
}

std::string DocumentText(HWND view) {
  auto length = static_cast<size_t>(Sci(view, SCI_GETLENGTH));
  // SCI_GETTEXT also writes a terminating zero: 10 bytes of text need a buffer of 11, cut back to
  // 10 afterwards. The cut goes by length, since a search for the zero would stop at one inside
  // the text.
  std::string text(length + 1, '\0');
  Sci(view, SCI_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return text;
}

// A new document: untitled for an empty path, else the file's text, already read and checked.
static Document* CreateDocument(std::string_view path, const std::string* text) {
  auto owned = std::make_unique<Document>();
  Document* document = owned.get();
  if (path.empty()) {
    document->path = UntitledName(++Shell().untitledCounter);
    document->untitled = true;
  } else {
    document->path = std::string(path);
    document->untitled = false;
  }
  // On the list before the window exists, because WM_MDICREATE sends messages to the new child
  // before it returns and DocumentOf accepts listed documents only. The raw pointer stays valid:
  // ownership moves, the object does not.
  Shell().documents.push_back(std::move(owned));
  Document* active = ActiveDocument();
  BOOL maximized = FALSE;
  if (active) SendMessageA(Shell().client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
  DWORD style = (maximized || Shell().maximizeDocuments) ? WS_MAXIMIZE : 0;
  MDICREATESTRUCTA create{kDocumentClass,
                          document->path.c_str(),
                          Shell().instance,
                          CW_USEDEFAULT,
                          CW_USEDEFAULT,
                          CW_USEDEFAULT,
                          CW_USEDEFAULT,
                          style,
                          reinterpret_cast<LPARAM>(document)};
  HWND window =
      reinterpret_cast<HWND>(SendMessageA(Shell().client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
  // A child can exist without its view, as WM_CREATE reports success either way. The window goes
  // before the Document, which DocumentProc may still use while the window is being destroyed.
  if (!window || !document->view) {
    if (window) DestroyWindow(window);
    std::erase_if(Shell().documents, [&](auto& d) { return d.get() == document; });
    return nullptr;
  }
  if (text) {
    LoadText(document->view, *text);
    document->stamp = Shell().files.Stamp(document->path);
  }
  SetUpView(document->view, document->path);
  AddTab(*document);
  if (text) Loaded(*document);
  if (Shell().hooks.activeChanged) Shell().hooks.activeChanged();
  UpdateStatusBar();
  return document;
}

Document* NewDocument(std::string_view path) { return CreateDocument(path, nullptr); }

HWND OpenFile(std::string_view given) {
  std::string path = AbsolutePath(given);
  if (path.empty()) return nullptr;
  // Read before the search for an open document, so a refused file leaves that document and the
  // active window untouched.
  std::optional<std::string> text = ReadDocumentFile(path);
  if (!text) return nullptr;
  if (Document* open = FindDocument(path)) {
    ActivateDocument(*open);
    if (Sci(open->view, SCI_GETMODIFY)) {
      HoldChecks hold;
      if (Shell().dialogs.Ask(path + "\r\nFile already exists! Any modifications will be lost.\r\nDo you want to "
                                     "open the file anyway?",
                              "Reload existing file", Buttons::YesNo, Icon::Error) != Answer::Yes)
        return nullptr;
    }
    LoadText(open->view, *text);
    open->stamp = Shell().files.Stamp(path);
    Loaded(*open);
    // Null although the file is open and reloaded: a window is returned only for a newly made
    // document. OpenDocument therefore looks the document up instead of using this result.
    return nullptr;
  }
  Document* document = CreateDocument(path, &*text);
  if (!document) return nullptr;
  Shell().recent->Add(path);
  UpdateRecentFilesMenu();
  return document->window;
}

bool ReloadDocument(Document& document) {
  if (document.untitled) return false;
  std::optional<std::string> text = ReadDocumentFile(document.path);
  if (!text) return false;
  LoadText(document.view, *text);
  document.stamp = Shell().files.Stamp(document.path);
  Loaded(document);
  return true;
}

void CheckForOutsideChange(Document& document) {
  if (Shell().holdChecks || document.untitled) return;
  // With 100 stored and 120 on disk the user is asked once; after No, 120 is kept and later checks
  // stay silent until the file is written again. When a deleted file comes back, the stored 0
  // makes its new stamp be adopted without a question.
  uint64_t stamp = Shell().files.Stamp(document.path);
  // A file deleted outside is not reported; its stamp simply becomes 0.
  if (stamp == 0 || document.stamp == 0 || stamp == document.stamp) {
    document.stamp = stamp;
    return;
  }
  HoldChecks hold;
  // The stamp is taken before the question, so the same change is never asked twice.
  document.stamp = stamp;
  if (Shell().dialogs.Ask(document.path + "\r\nFile was changed by another application. Reload it?\t",
                          "File Modified Externally", Buttons::YesNo, Icon::Error) != Answer::Yes)
    return;
  if (Sci(document.view, SCI_GETMODIFY) &&
      Shell().dialogs.Ask(document.path +
                              "\r\nFile already exists! Any modifications will be lost.\r\nDo you want to open the "
                              "file anyway?",
                          "Reload existing file", Buttons::YesNo, Icon::Error) != Answer::Yes)
    return;
  ReloadDocument(document);
}

// Gathers the request, leaves asking and writing to SaveText, and changes the document only after
// a completed save. Otherwise it keeps its path, modified state and stamp, and the outcome tells
// DecideClose to keep it open.
SaveOutcome SaveDocument(Document& document, bool saveAs) {
  HoldChecks hold;
  EditorOptions options = LoadEditorOptions(Shell().settings, "");
  SaveRequest request;
  request.path = document.path;
  request.untitled = document.untitled;
  request.saveAs = saveAs;
  request.text = DocumentText(document.view);
  request.trim = options.TrimTrailingBlanks == 1;
  request.backup = options.BackupEditorFiles != 0;
  request.openElsewhere = [&](std::string_view path) {
    Document* other = FindDocument(AbsolutePath(path));
    return other && other != &document;
  };
  if (document.untitled) {
    std::string folder = LoadCompilerOptions(Shell().settings, "").SaveAsPath;
    if (folder.empty()) folder = EnvironmentValue("KVRDIR");
    if (folder.empty()) folder = Shell().programFolder;
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    request.saveAsFolder = folder;
  }
  SaveResult result = SaveText(request, Shell().files, Shell().dialogs);
  if (result.outcome != SaveOutcome::Saved) return result.outcome;
  // This must come before the lines below: the stamp, the recent list and the view set-up all read
  // document.path, which for an untitled document is still its invented name.
  if (!SamePath(result.target, document.path) || document.untitled) RenameDocument(document, result.target);
  Sci(document.view, SCI_SETSAVEPOINT);
  // Renewed after our own write; with the old stamp the next focus change would report this save
  // as another application's.
  document.stamp = Shell().files.Stamp(document.path);
  Shell().recent->Add(document.path);
  UpdateRecentFilesMenu();
  if (result.retype) SetUpView(document.view, document.path);
  UpdateStatusBar();
  return SaveOutcome::Saved;
}

void RenameDocument(Document& document, const std::string& newPath) {
  document.path = newPath;
  document.untitled = false;
  SetWindowTextA(document.window, newPath.c_str());
  SetTabText(document);
  if (Shell().hooks.activeChanged) Shell().hooks.activeChanged();
}

FileSetLine PlaceOf(const Document& document) {
  FileSetLine place{document.path, Sci(document.view, SCI_GETCURRENTPOS), {}};
  for (LRESULT line = Sci(document.view, SCI_MARKERNEXT, 0, 1); line >= 0;
       line = Sci(document.view, SCI_MARKERNEXT, line + 1, 1))
    place.bookmarks.push_back(line);
  return place;
}

void RestorePlace(Document& document, const FileSetLine& place) {
  HWND view = document.view;
  for (long long line : place.bookmarks) Sci(view, SCI_MARKERADD, static_cast<WPARAM>(line), 0);
  Sci(view, SCI_GOTOPOS, Sci(view, SCI_GETTEXTLENGTH));
  LRESULT line = Sci(view, SCI_LINEFROMPOSITION, static_cast<WPARAM>(place.caret));
  Sci(view, SCI_GOTOLINE, std::max<LRESULT>(0, line - Sci(view, SCI_LINESONSCREEN) / 2));
  Sci(view, SCI_GOTOPOS, static_cast<WPARAM>(place.caret));
}

bool CloseDocument(Document& document) {
  HoldChecks hold;
  CloseOutcome outcome = DecideClose(Sci(document.view, SCI_GETMODIFY) != 0, FileNameOf(document.path), Shell().dialogs,
                                     [&] { return SaveDocument(document, false); });
  Shell().closeAccepted = outcome == CloseOutcome::Close;
  if (outcome == CloseOutcome::Keep) return false;
  // The order counts from here on. PlaceOf reads the caret and bookmarks from the view, so it
  // precedes the destruction; the Document is erased only after its window is gone, as
  // DocumentProc uses it until then. Nothing after the erase may touch the reference.
  Shell().recent->Update(PlaceOf(document));
  RemoveTab(document);
  HWND window = document.window;
  SendMessageA(Shell().client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
  std::erase_if(Shell().documents, [&](auto& d) { return d.get() == &document; });
  if (Document* next = ActiveDocument()) SelectTab(*next);
  UpdateStatusBar();
  if (Shell().hooks.activeChanged) Shell().hooks.activeChanged();
  return true;
}

}  // namespace quade
