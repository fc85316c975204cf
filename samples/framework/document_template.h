// One document, one frame and one view. They are made once, in that order, and reused for every New and Open.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "samples/framework/document.h"
#include "samples/framework/frame_window.h"
#include "samples/framework/runtime_class.h"
#include "samples/framework/view.h"

namespace framework {

class SingleDocTemplate {
 public:
  SingleDocTemplate(int resource, RuntimeClass<Document> document, RuntimeClass<FrameWindow> frame,
                    RuntimeClass<View> view);

  // Makes the windows on first use and then a new document: empty, or with a path that file read into it.
  // The new-document handler runs only once the view exists, so that it can use the view's drawing context.
  // Null when the windows cannot be made, the new document is refused or the file cannot be read.
  Document* OpenDocumentFile(const std::string& path);

  Document* document() const { return document_.get(); }
  FrameWindow* frame() const { return frame_.get(); }
  // One of the fields of the template's string, which are separated by line feeds.
  std::string Field(size_t index) const;

 private:
  bool MakeWindows();

  int resource_;
  RuntimeClass<Document> documentClass_;
  RuntimeClass<FrameWindow> frameClass_;
  RuntimeClass<View> viewClass_;
  std::vector<std::string> fields_;
  std::unique_ptr<Document> document_;
  std::unique_ptr<FrameWindow> frame_;
  std::unique_ptr<View> view_;
};

}  // namespace framework
