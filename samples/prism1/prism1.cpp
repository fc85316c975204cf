// The first sample: a view that only sets OpenGL up, and says so when it cannot.

#include "samples/common/gl_view.h"
#include "samples/common/prism_app.h"

class CPrism1Doc : public framework::Document {};

class CPrism1View : public GLView {
 public:
  CPrism1View() : GLView(kSingleBufferFlags, true, false) {}
};

CPrismApp theApp(framework::RuntimeClassOf<CPrism1Doc, framework::Document>("CPrism1Doc"),
                 framework::RuntimeClassOf<CPrism1View, framework::View>("CPrism1View"));
