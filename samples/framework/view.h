// The child window that shows a document. Each handler does what the system does by default unless a program
// overrides it, and an override may still ask for that with Default().

#pragma once

#include <windows.h>

namespace framework {

class Document;

class View {
 public:
  View() = default;
  View(const View&) = delete;
  View& operator=(const View&) = delete;
  virtual ~View();

  bool Create(HWND parent, Document& document);
  HWND window() const { return window_; }
  Document& document() const { return *document_; }
  // Asks for a paint without erasing the background first. Any window that a view lays over itself to show its
  // drawing is asked to repaint too.
  void Invalidate() const { RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN); }

 protected:
  // May change the style or the class of the window before it is made.
  virtual void PreCreateWindow(CREATESTRUCTA&) {}
  // -1 refuses the window.
  virtual int OnCreate(CREATESTRUCTA*) { return 0; }
  virtual void OnDestroy() {}
  virtual void OnSize(UINT, int, int) {}
  // Answers WM_PAINT; a view that shows its drawing some other way may override it to call OnPaint elsewhere.
  virtual void Paint() { OnPaint(); }
  // Calls OnDraw inside the paint bracket.
  virtual void OnPaint();
  virtual void OnDraw(HDC) {}
  virtual void OnLButtonDown(UINT, POINT) { Default(); }
  virtual void OnLButtonUp(UINT, POINT) { Default(); }
  virtual void OnRButtonDown(UINT, POINT) { Default(); }
  virtual void OnRButtonUp(UINT, POINT) { Default(); }
  virtual void OnMouseMove(UINT, POINT) { Default(); }

  // The system's own handling of the message that is being handled.
  LRESULT Default() const;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  Document* document_ = nullptr;
  struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  } current_{};
};

// BeginPaint and EndPaint around a scope.
class PaintBracket {
 public:
  explicit PaintBracket(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  PaintBracket(const PaintBracket&) = delete;
  PaintBracket& operator=(const PaintBracket&) = delete;
  ~PaintBracket() { EndPaint(window_, &paint_); }

  HDC dc() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

}  // namespace framework
