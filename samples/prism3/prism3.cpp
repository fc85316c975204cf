// The third sample: an arm of two bars. A left drag moves its base, a right drag bends its two joints.

#include <GL/gl.h>
#include <GL/glu.h>

#include "samples/common/gl_view.h"
#include "samples/common/prism_app.h"

namespace {

// A bar 110 units long and 20 wide that turns about a point 10 units in from its left end.
constexpr GLuint kSegmentList = 1;

}  // namespace

class CPrism3Doc : public framework::Document {
 public:
  // The list is compiled here, when the view's rendering context is already current.
  bool OnNewDocument() override {
    if (!Document::OnNewDocument()) return false;
    glNewList(kSegmentList, GL_COMPILE);
    glBegin(GL_POLYGON);
    glVertex2d(-10, 10);
    glVertex2d(-10, -10);
    glVertex2d(100, -10);
    glVertex2d(100, 10);
    glEnd();
    glEndList();
    return true;
  }

  // A new document keeps the pose.
  double posY = 100;
  double posX = 100;
  double angle2 = 15;
  double angle1 = 15;
};

class CPrism3View : public GLView {
 public:
  CPrism3View() : GLView(kDoubleBufferFlags, false) {}

 protected:
  CPrism3Doc& Arm() const { return static_cast<CPrism3Doc&>(document()); }

  void OnSize(UINT type, int width, int height) override {
    GLView::OnSize(type, width, height);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 500 * AspectOf(width, height), 0, 500);
    glMatrixMode(GL_MODELVIEW);
    glDrawBuffer(GL_BACK);
  }

  // The second segment is drawn first, so that the first covers it where they overlap.
  void DrawScene() const {
    const CPrism3Doc& arm = Arm();
    glClear(GL_COLOR_BUFFER_BIT);
    glPushMatrix();
    glTranslated(arm.posX, arm.posY, 0);
    glRotated(arm.angle1, 0, 0, 1);
    glPushMatrix();
    glTranslated(90, 0, 0);
    glRotated(arm.angle2, 0, 0, 1);
    glColor4d(0, 1, 0, 1);
    glCallList(kSegmentList);
    glPopMatrix();
    glColor4d(1, 0, 0, 1);
    glCallList(kSegmentList);
    glPopMatrix();
    glFlush();
  }

  void OnPaint() override {
    const framework::PaintBracket paint(window());
    DrawScene();
    // A view left without OpenGL has nothing to swap: asking would fail, and complain again at every paint.
    if (context_ && !SwapBuffers(paint.dc())) ShowLastError("SwapBuffers");
  }

  // The view holds the mouse while a drag is on, so that the drag goes on outside it and its button's release is
  // seen wherever it happens.
  void OnLButtonDown(UINT flags, POINT point) override {
    leftLast_ = point;
    leftDrag_ = true;
    SetCapture(window());
    GLView::OnLButtonDown(flags, point);
  }
  void OnLButtonUp(UINT flags, POINT point) override {
    leftDrag_ = false;
    if (!rightDrag_) ReleaseCapture();
    GLView::OnLButtonUp(flags, point);
  }
  void OnRButtonDown(UINT flags, POINT point) override {
    rightLast_ = point;
    rightDrag_ = true;
    SetCapture(window());
    GLView::OnRButtonDown(flags, point);
  }
  void OnRButtonUp(UINT flags, POINT point) override {
    rightDrag_ = false;
    if (!leftDrag_) ReleaseCapture();
    GLView::OnRButtonUp(flags, point);
  }

  // Three pixels make one unit or one degree; the integer quotients drop the rest of a slow drag.
  void OnMouseMove(UINT flags, POINT point) override {
    // A release that another window took the mouse for ends the drag all the same.
    rightDrag_ = rightDrag_ && (flags & MK_RBUTTON);
    leftDrag_ = leftDrag_ && (flags & MK_LBUTTON);
    CPrism3Doc& arm = Arm();
    if (rightDrag_) {
      const int turnedAcross = (rightLast_.x - point.x) / 3, turnedDown = (rightLast_.y - point.y) / 3;
      arm.angle1 += turnedAcross;
      arm.angle2 += turnedDown;
      rightLast_ = point;
      Invalidate();
    }
    if (leftDrag_) {
      const int movedAcross = (leftLast_.x - point.x) / -3, movedDown = (leftLast_.y - point.y) / 3;
      arm.posX += movedAcross;
      arm.posY += movedDown;
      leftLast_ = point;
      Invalidate();
    }
    GLView::OnMouseMove(flags, point);
  }

 private:
  POINT rightLast_{};
  POINT leftLast_{};
  bool rightDrag_ = false;
  bool leftDrag_ = false;
};

CPrismApp theApp(framework::RuntimeClassOf<CPrism3Doc, framework::Document>("CPrism3Doc"),
                 framework::RuntimeClassOf<CPrism3View, framework::View>("CPrism3View"));
