#include "samples/common/prism_app.h"

#include "samples/framework/command_ids.h"

namespace {

constexpr size_t kRecentFiles = 4;

}  // namespace

bool CPrismApp::InitInstance() {
  Enable3dControls();
  LoadStdProfileSettings(kRecentFiles);
  AddDocTemplate(std::make_unique<framework::SingleDocTemplate>(
      IDR_MAINFRAME, document_, framework::RuntimeClassOf<CMainFrame, framework::FrameWindow>("CMainFrame"), view_));
  return ProcessShellCommand(ParseCommandLine());
}

bool CPrismApp::OnCommand(int id) {
  if (id != ID_APP_ABOUT) return Application::OnCommand(id);
  OnAppAbout();
  return true;
}

bool CPrismApp::Handles(int id) const { return id == ID_APP_ABOUT || Application::Handles(id); }

void CPrismApp::OnAppAbout() {
  CPrismAboutBox about(MainWindow());
  about.DoModal();
}

CPrismAboutBox::CPrismAboutBox(HWND owner) : Dialog(IDD_ABOUTBOX, owner) {}
