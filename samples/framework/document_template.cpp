/*
 * Builds a document, a frame and a view on first use, then loads later files into that same
 * document. OpenDocumentFile drives this: MakeWindows connects the three objects, the document's
 * handlers fill it, and the title and the view are brought up to date last.
 */
#include "samples/framework/document_template.h"

#include <windows.h>

namespace framework {

SingleDocTemplate::SingleDocTemplate(int resource, RuntimeClass<Document> document, RuntimeClass<FrameWindow> frame,
                                     RuntimeClass<View> view)
    : resource_(resource), documentClass_(document), frameClass_(frame), viewClass_(view) {
  char text[512];
  const int length = LoadStringA(GetModuleHandleA(nullptr), resource, text, sizeof text);
  std::string all(text, length > 0 ? length : 0);
  for (size_t start = 0;;) {
    // An empty field keeps its place, so the indexes hold: A, two line feeds and B give "A", ""
    // and "B". A string that cannot be loaded gives one empty field.
    const size_t end = all.find('\n', start);
    fields_.push_back(all.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

std::string SingleDocTemplate::Field(size_t index) const {
  return index < fields_.size() ? fields_[index] : std::string();
}

bool SingleDocTemplate::MakeWindows() {
  if (document_) return true;
  document_ = documentClass_.create();
  frame_ = frameClass_.create();
  if (!frame_->LoadFrame(resource_)) return false;
  view_ = viewClass_.create();
  if (!view_->Create(frame_->window(), *document_)) return false;
  document_->AttachView(view_.get());
  // This follows the view's Create because it fits the view's window, made with no size unless the
  // view asks for one, into the frame.
  frame_->SetView(view_.get());
  return true;
}

Document* SingleDocTemplate::OpenDocumentFile(const std::string& path) {
  const bool first = !document_;
  if (!MakeWindows()) return nullptr;
  // Even a program started with a file name gets its new document first, so that the document's set-up runs.
  if ((first || path.empty()) && !document_->OnNewDocument()) return nullptr;
  if (!path.empty() && !document_->OnOpenDocument(path)) return nullptr;
  frame_->ShowTitle(document_->Title());
  // Later calls leave the window as the user has it, minimized or maximized.
  if (first) {
    ShowWindow(frame_->window(), SW_SHOW);
    UpdateWindow(frame_->window());
  }
  view_->Invalidate();
  return document_.get();
}

}  // namespace framework
