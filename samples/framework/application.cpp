#include "samples/framework/application.h"

#include <commdlg.h>

#include <cstdlib>

#include "samples/framework/command_ids.h"

namespace framework {
namespace {

Application* theApplication = nullptr;

std::string LoadText(int id) {
  char text[256];
  const int length = LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text);
  return std::string(text, length > 0 ? length : 0);
}

// The name that the user picks in the system's file dialog, or an empty text when the dialog is cancelled.
std::string AskForFile(HWND owner, bool forSaving, const std::string& current) {
  char path[MAX_PATH] = {};
  lstrcpynA(path, current.c_str(), sizeof path);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = "All Files (*.*)\0*.*\0";
  dialog.lpstrFile = path;
  dialog.nMaxFile = sizeof path;
  dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | (forSaving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  const bool chosen = forSaving ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
  return chosen ? path : std::string();
}

// The file's name with its folder, so that the recent-file list and a later Save name the same file whatever the
// current folder is by then; the file dialogs change it.
std::string FullPathOf(const std::string& path) {
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  return length > 0 && length < sizeof full ? std::string(full, length) : path;
}

}  // namespace

Application::Application() { theApplication = this; }

Application::~Application() { theApplication = nullptr; }

Application& Application::Instance() { return *theApplication; }

HWND Application::MainWindow() const {
  return template_ && template_->frame() ? template_->frame()->window() : nullptr;
}

void Application::LoadStdProfileSettings(size_t recentFiles) {
  title_ = LoadText(IDS_APP_TITLE);
  recentFiles_ = RecentFiles(title_, recentFiles);
}

CommandLineInfo Application::ParseCommandLine() const {
  CommandLineInfo command;
  for (int index = 1; index < __argc; ++index) {
    const std::string argument = __argv[index];
    if (argument.empty() || argument[0] == '/' || argument[0] == '-') continue;
    command.fileName = argument;
    break;
  }
  return command;
}

bool Application::ProcessShellCommand(const CommandLineInfo& command) {
  if (!template_) return false;
  if (!command.fileName.empty()) return Open(command.fileName);
  if (!template_->OpenDocumentFile("")) return false;
  recentFiles_.ShowIn(GetMenu(MainWindow()));
  return true;
}

int Application::Run() {
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    const HWND main = MainWindow();
    if (main && template_->frame()->accelerators() &&
        TranslateAcceleratorA(main, template_->frame()->accelerators(), &message))
      continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}

bool Application::Handles(int id) const {
  switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_APP_EXIT:
      return true;
    default:
      return id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST && !recentFiles_.PathOf(id).empty();
  }
}

bool Application::OnCommand(int id) {
  switch (id) {
    case ID_FILE_NEW:
      OnFileNew();
      return true;
    case ID_FILE_OPEN:
      OnFileOpen();
      return true;
    case ID_FILE_SAVE:
      OnFileSave();
      return true;
    case ID_FILE_SAVE_AS:
      OnFileSaveAs();
      return true;
    case ID_APP_EXIT:
      if (const HWND main = MainWindow()) PostMessageA(main, WM_CLOSE, 0, 0);
      return true;
    case ID_NEXT_PANE:
    case ID_PREV_PANE:
      return true;
    default:
      if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) {
        OnOpenRecentFile(id);
        return true;
      }
      return false;
  }
}

void Application::OnFileNew() {
  if (template_) template_->OpenDocumentFile("");
}

void Application::OnFileOpen() {
  const std::string path = AskForFile(MainWindow(), false, "");
  if (!path.empty()) Open(path);
}

void Application::OnFileSave() {
  Document* document = template_ ? template_->document() : nullptr;
  if (!document) return;
  if (document->path().empty()) return OnFileSaveAs();
  if (!document->OnSaveDocument(document->path())) Complain("Failed to save document.");
}

void Application::OnFileSaveAs() {
  Document* document = template_ ? template_->document() : nullptr;
  if (!document) return;
  const std::string path = AskForFile(MainWindow(), true, document->path());
  if (path.empty()) return;
  if (!document->OnSaveDocument(path)) return Complain("Failed to save document.");
  recentFiles_.Add(path);
  template_->frame()->ShowTitle(document->Title());
  recentFiles_.ShowIn(GetMenu(MainWindow()));
}

void Application::OnOpenRecentFile(int id) {
  const std::string path = recentFiles_.PathOf(id);
  if (path.empty()) return;
  if (!Open(path)) {
    recentFiles_.Remove(id);
    recentFiles_.ShowIn(GetMenu(MainWindow()));
  }
}

bool Application::Open(const std::string& name) {
  const std::string path = FullPathOf(name);
  if (!template_->OpenDocumentFile(path)) {
    Complain("Failed to open document.");
    return false;
  }
  recentFiles_.Add(path);
  recentFiles_.ShowIn(GetMenu(MainWindow()));
  return true;
}

void Application::Complain(const std::string& text) const { ShowMessage(text); }

int ShowMessage(const std::string& text, UINT type) {
  const Application& application = Application::Instance();
  return MessageBoxA(application.MainWindow(), text.c_str(), application.title().c_str(), type);
}

}  // namespace framework

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  framework::Application& application = framework::Application::Instance();
  if (!application.InitInstance()) return 1;
  return application.Run();
}
