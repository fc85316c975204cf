// The program itself: one instance, made before WinMain runs, which sets the program up, runs its message loop
// and handles the commands that concern the whole program: New, Open, Save, the recent files and Exit.

#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "samples/framework/document_template.h"
#include "samples/framework/recent_files.h"

namespace framework {

struct CommandLineInfo {
  std::string fileName;  // empty for a new document
};

class Application {
 public:
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  virtual ~Application();

  static Application& Instance();

  // Sets the program up; false ends it before its message loop.
  virtual bool InitInstance() = 0;
  // True when the command was handled.
  virtual bool OnCommand(int id);
  // Whether a menu item for the command is enabled.
  virtual bool Handles(int id) const;
  // Runs the message loop until the main window closes, and answers the exit code.
  int Run();

  const std::string& title() const { return title_; }
  HWND MainWindow() const;

 protected:
  // The system draws three-dimensional controls by itself, so this asks nothing of it.
  void Enable3dControls() {}
  void LoadStdProfileSettings(size_t recentFiles);
  void AddDocTemplate(std::unique_ptr<SingleDocTemplate> docTemplate) { template_ = std::move(docTemplate); }
  CommandLineInfo ParseCommandLine() const;
  bool ProcessShellCommand(const CommandLineInfo& command);

  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  void OnOpenRecentFile(int id);

 private:
  bool Open(const std::string& path);
  void Complain(const std::string& text) const;

  std::string title_;
  std::unique_ptr<SingleDocTemplate> template_;
  RecentFiles recentFiles_;
};

// A message box over the program's main window with the program's title.
int ShowMessage(const std::string& text, UINT type = MB_OK | MB_ICONEXCLAMATION);

}  // namespace framework
