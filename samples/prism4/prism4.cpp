// The fourth sample: a lit cube with red, green and blue pairs of faces, which a left drag turns.

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>

#include "samples/common/gl_view.h"
#include "samples/common/prism_app.h"

namespace {

using Vector = std::array<GLfloat, 3>;
using Colour = std::array<GLfloat, 4>;

constexpr Colour kRed = {1, 0, 0, 1};
constexpr Colour kGreen = {0, 1, 0, 1};
constexpr Colour kBlue = {0, 0, 1, 1};

struct Face {
  const Colour* material;  // null keeps the one set before
  Vector normal;
  std::array<Vector, 4> corners;
};

// Opposite faces share a colour: red for x, green for y, blue for z.
constexpr std::array<Face, 6> kFaces = {{
    {&kRed, {1, 0, 0}, {{{1, 1, 1}, {1, -1, 1}, {1, -1, -1}, {1, 1, -1}}}},
    {nullptr, {-1, 0, 0}, {{{-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}}}},
    {&kGreen, {0, 1, 0}, {{{1, 1, 1}, {-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}}}},
    {nullptr, {0, -1, 0}, {{{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}}}},
    {&kBlue, {0, 0, 1}, {{{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}}},
    {nullptr, {0, 0, -1}, {{{-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}}}},
}};

// One directional light, given in eye coordinates so that it stays fixed to the viewer.
constexpr Colour kAmbient = {0.1f, 0.1f, 0.1f, 0.1f};
constexpr Colour kDiffuse = {0.7f, 0.7f, 0.7f, 0.7f};
constexpr Colour kSpecular = {0, 0, 0, 0.1f};
constexpr Colour kLightPosition = {5, 5, 5, 0};

}  // namespace

class CPrism4Doc : public framework::Document {
 public:
  // A new document keeps the angles.
  double angleY = 0;
  double angleX = 0;
};

class CPrism4View : public GLView {
 public:
  CPrism4View() : GLView(kDoubleBufferFlags, false) {}

 protected:
  CPrism4Doc& Cube() const { return static_cast<CPrism4Doc&>(document()); }

  void OnSize(UINT type, int width, int height) override {
    GLView::OnSize(type, width, height);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, AspectOf(width, height), 1, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDrawBuffer(GL_BACK);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
  }

  void DrawScene() const {
    const CPrism4Doc& cube = Cube();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLightfv(GL_LIGHT0, GL_AMBIENT, kAmbient.data());
    glLightfv(GL_LIGHT0, GL_DIFFUSE, kDiffuse.data());
    glLightfv(GL_LIGHT0, GL_SPECULAR, kSpecular.data());
    glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition.data());
    glEnable(GL_LIGHT0);
    glPushMatrix();
    glTranslated(0, 0, -8);
    glRotated(cube.angleX, 1, 0, 0);
    glRotated(cube.angleY, 0, 1, 0);
    for (const Face& face : kFaces) {
      if (face.material) glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, face.material->data());
      glBegin(GL_POLYGON);
      glNormal3fv(face.normal.data());
      for (const Vector& corner : face.corners) glVertex3fv(corner.data());
      glEnd();
    }
    glPopMatrix();
  }

  void OnPaint() override {
    const framework::PaintBracket paint(window());
    DrawScene();
    SwapBuffers(paint.dc());
  }

  // The view holds the mouse while the drag is on, so that the drag goes on outside it and the button's release is
  // seen wherever it happens.
  void OnLButtonDown(UINT flags, POINT point) override {
    last_ = point;
    drag_ = true;
    SetCapture(window());
    GLView::OnLButtonDown(flags, point);
  }
  void OnLButtonUp(UINT flags, POINT point) override {
    drag_ = false;
    ReleaseCapture();
    GLView::OnLButtonUp(flags, point);
  }

  // Two pixels make one degree; the integer quotients drop the rest of a slow drag.
  void OnMouseMove(UINT flags, POINT point) override {
    // A release that another window took the mouse for ends the drag all the same.
    drag_ = drag_ && (flags & MK_LBUTTON);
    if (drag_) {
      CPrism4Doc& cube = Cube();
      const int turnedAcross = (last_.x - point.x) / 2, turnedDown = (last_.y - point.y) / 2;
      cube.angleY -= turnedAcross;
      cube.angleX -= turnedDown;
      last_ = point;
      Invalidate();
    }
    GLView::OnMouseMove(flags, point);
  }

 private:
  POINT last_{};
  bool drag_ = false;
};

CPrismApp theApp(framework::RuntimeClassOf<CPrism4Doc, framework::Document>("CPrism4Doc"),
                 framework::RuntimeClassOf<CPrism4View, framework::View>("CPrism4View"));
