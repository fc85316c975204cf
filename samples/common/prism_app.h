// The application, About box and main frame of every sample; only the document and view classes differ.

#pragma once

#include "samples/framework/application.h"
#include "samples/framework/dialog.h"

class CPrismApp : public framework::Application {
 public:
  CPrismApp(framework::RuntimeClass<framework::Document> document, framework::RuntimeClass<framework::View> view)
      : document_(document), view_(view) {}

  bool InitInstance() override;
  bool OnCommand(int id) override;
  bool Handles(int id) const override;

  void OnAppAbout();

 private:
  framework::RuntimeClass<framework::Document> document_;
  framework::RuntimeClass<framework::View> view_;
};

class CPrismAboutBox : public framework::Dialog {
 public:
  explicit CPrismAboutBox(HWND owner);
};

class CMainFrame : public framework::FrameWindow {
 protected:
  int OnCreate(CREATESTRUCTA* create) override { return FrameWindow::OnCreate(create); }
};
