// The second sample: a triangle shaded from red through green to blue, in a view 500 units high.

#include <GL/gl.h>
#include <GL/glu.h>

#include "samples/common/gl_view.h"
#include "samples/common/prism_app.h"

class CPrism2Doc : public framework::Document {};

class CPrism2View : public GLView {
 public:
  CPrism2View() : GLView(kSingleBufferFlags, false) {}

 protected:
  void OnSize(UINT type, int width, int height) override {
    GLView::OnSize(type, width, height);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 500 * AspectOf(width, height), 0, 500);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  // Single-buffered: the flush shows it, and there is no buffer to swap.
  void OnPaint() override {
    const framework::PaintBracket paint(window());
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_POLYGON);
    glColor4d(1, 0, 0, 1);
    glVertex2d(100, 50);
    glColor4d(0, 1, 0, 1);
    glVertex2d(450, 400);
    glColor4d(0, 0, 1, 1);
    glVertex2d(450, 50);
    glEnd();
    glFlush();
  }
};

CPrismApp theApp(framework::RuntimeClassOf<CPrism2Doc, framework::Document>("CPrism2Doc"),
                 framework::RuntimeClassOf<CPrism2View, framework::View>("CPrism2View"));
