// The OpenGL samples, driven as a user would: their frame, menus, About box and files.

#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "base/file.h"
#include "base/handle.h"
#include "samples/framework/command_ids.h"
#include "tests/harness/desktop.h"
#include "tests/harness/scratch.h"

namespace {

constexpr char kFrameClass[] = "KovaSampleFrame";

std::string ProgramPath(int digit) { return test::InstallPath("programs\\Prism" + std::to_string(digit) + ".exe"); }

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// The expected pictures are worked out from each scene's geometry, so a pixel is judged by the one channel that
// should stand out, with room for shading and for the rounding of edges.
enum class Hue { Black, Red, Green, Blue, Other };

Hue HueOf(COLORREF colour) {
  const int channels[] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  if (colour == CLR_INVALID) return Hue::Other;
  if (channels[0] < 24 && channels[1] < 24 && channels[2] < 24) return Hue::Black;
  for (int strong = 0; strong < 3; ++strong) {
    bool stands_out = channels[strong] >= 48;
    for (int other = 0; other < 3; ++other)
      if (other != strong && channels[other] * 3 > channels[strong]) stands_out = false;
    if (stands_out) return static_cast<Hue>(strong + 1);
  }
  return Hue::Other;
}

const char* NameOf(Hue hue) {
  constexpr const char* kNames[] = {"black", "red", "green", "blue", "other"};
  return kNames[static_cast<int>(hue)];
}

struct Spot {
  double x, y;  // in the scene's own units
  Hue hue;
};

// One step of the mouse: a move to the point, in the window's client coordinates, with a button change or none.
struct MouseStep {
  POINT at;
  DWORD button = 0;  // MOUSEEVENTF_LEFTDOWN and the like
};

// One batch of input, so that the moves and the buttons cannot arrive out of order; the samples act on the distance
// between a press and the next move, so every move must come exactly where it is asked for.
void SendMouse(HWND window, std::initializer_list<MouseStep> steps) {
  std::vector<INPUT> inputs;
  for (const auto& [at, button] : steps) {
    POINT point = at;
    ClientToScreen(window, &point);
    const auto normal = [](LONG position, int extent) {
      return static_cast<LONG>((static_cast<long long>(position) * 65536 + extent - 1) / extent);
    };
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = normal(point.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = normal(point.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = button | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs.push_back(input);
  }
  EXPECT_EQ(SendInput(inputs.size(), inputs.data(), sizeof inputs[0]), inputs.size());
}

void DragInOrder(HWND window, POINT from, POINT to, test::Button button = test::Button::Left) {
  const bool left = button == test::Button::Left;
  const DWORD down = left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
  const DWORD up = left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
  SendMouse(window, {{from}, {from, down}, {to}, {to, up}});
}

HWND ViewOf(HWND frame) { return test::FindControl(frame, "KovaSampleView"); }

SIZE ClientSize(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// The two flat samples show 500 units from the bottom of the view to its top, whatever its width.
POINT FlatPixel(HWND view, double x, double y) {
  const double scale = ClientSize(view).cy / 500.0;
  return {static_cast<LONG>(std::lround(x * scale)), static_cast<LONG>(std::lround(ClientSize(view).cy - y * scale))};
}

// The cube sample looks down the negative z axis with a 45-degree field of view; `x` and `y` are in eye space.
POINT PerspectivePixel(HWND view, double x, double y, double z) {
  const SIZE size = ClientSize(view);
  const double half = size.cy / 2.0 / std::tan(22.5 * std::numbers::pi / 180);
  return {static_cast<LONG>(std::lround(size.cx / 2.0 + x / -z * half)),
          static_cast<LONG>(std::lround(size.cy / 2.0 - y / -z * half))};
}

// Waits until every spot shows its hue, and reports the ones that do not.
void ExpectHues(HWND view, const std::vector<Spot>& spots, const std::function<POINT(const Spot&)>& place,
                const std::string& when) {
  const auto wrong = [&] {
    std::string report;
    for (const Spot& spot : spots) {
      const Hue seen = HueOf(test::PixelAt(view, place(spot)));
      if (seen != spot.hue)
        report += " (" + std::to_string(spot.x) + ", " + std::to_string(spot.y) + ") is " + NameOf(seen) + ", not " +
                  NameOf(spot.hue) + ";";
    }
    return report;
  };
  EXPECT_TRUE(test::WaitUntil([&] { return wrong().empty(); })) << when << ":" << wrong();
}

void ExpectFlatHues(HWND view, const std::vector<Spot>& spots, const std::string& when) {
  ExpectHues(
      view, spots, [&](const Spot& spot) { return FlatPixel(view, spot.x, spot.y); }, when);
}

TEST(Samples, EachStartsUntitledAndEndsByItsMenu) {
  for (int digit = 1; digit <= 4; ++digit) {
    const std::string name = "Prism" + std::to_string(digit);
    test::Program program(Quoted(ProgramPath(digit)));
    const HWND frame = program.WaitForWindow(kFrameClass, "Untitled - " + name);
    ASSERT_NE(frame, nullptr) << name;
    EXPECT_NE(test::FindControl(frame, "KovaSampleView"), nullptr) << name;
    test::PostCommand(frame, ID_APP_EXIT);
    EXPECT_EQ(program.WaitForExit(), 0u) << name;
  }
}

TEST(Samples, TheAboutBoxShowsTheVersionAndClosesWithEscapeOrOk) {
  test::Program program(Quoted(ProgramPath(3)));
  const HWND frame = program.WaitForWindow(kFrameClass, "Prism3");
  ASSERT_NE(frame, nullptr);
  for (const bool byEscape : {true, false}) {
    test::PostCommand(frame, ID_APP_ABOUT);
    const HWND about = program.WaitForWindow(test::kDialogClass, "About Prism3");
    ASSERT_NE(about, nullptr);
    EXPECT_NE(test::FindControl(about, "Static", "Prism3 Version 1.0"), nullptr);
    // It opens in the middle of the frame, not at the frame's corner.
    RECT box, over;
    GetWindowRect(about, &box);
    GetWindowRect(frame, &over);
    EXPECT_NEAR(box.left + box.right, over.left + over.right, 2);
    EXPECT_NEAR(box.top + box.bottom, over.top + over.bottom, 2);
    if (byEscape) {
      test::Activate(about);
      test::PressKeys({VK_ESCAPE});
    } else {
      test::PressButton(test::FindControl(about, "Button", "OK"));
    }
    EXPECT_TRUE(test::WaitUntilClosed(about)) << (byEscape ? "Escape" : "OK");
  }
}

// The first sample sets OpenGL up and draws nothing, so its view shows the window's background, not whatever its
// buffers held.
TEST(Samples, TheFirstSampleShowsItsBackground) {
  test::Program program(Quoted(ProgramPath(1)));
  const HWND frame = program.WaitForWindow(kFrameClass, "Prism1");
  ASSERT_NE(frame, nullptr);
  const HWND view = ViewOf(frame);
  const COLORREF background = GetSysColor(COLOR_WINDOW);
  for (const POINT point : {POINT{5, 5}, POINT{ClientSize(view).cx / 2, ClientSize(view).cy / 2}}) {
    EXPECT_TRUE(test::WaitUntil([&] { return test::PixelAt(view, point) == background; }))
        << point.x << ", " << point.y << " is " << std::hex << test::PixelAt(view, point);
  }
}

// The samples store nothing in their files, so saving must leave an opened file as it was.
TEST(Samples, OpeningAndSavingAFileKeepsItsBytesAndRecordsIt) {
  const test::Scratch scratch;
  const std::string path = scratch.Path("pose.prsm");
  ASSERT_TRUE(base::WriteWholeFile(path, "a pose"));
  {
    test::Program program(Quoted(ProgramPath(4)) + " " + Quoted(path));
    const HWND frame = program.WaitForWindow(kFrameClass, "pose.prsm - Prism4");
    ASSERT_NE(frame, nullptr);
    test::PostCommand(frame, ID_FILE_SAVE);
    test::PostCommand(frame, ID_APP_EXIT);
    EXPECT_EQ(program.WaitForExit(), 0u);
  }
  EXPECT_EQ(base::ReadWholeFile(path), "a pose");

  test::Program again(Quoted(ProgramPath(4)));
  const HWND frame = again.WaitForWindow(kFrameClass, "Untitled - Prism4");
  ASSERT_NE(frame, nullptr);
  test::PostCommand(frame, ID_FILE_MRU_FILE1);
  EXPECT_TRUE(test::WaitUntil([&] { return test::TextOf(frame) == "pose.prsm - Prism4"; })) << test::TextOf(frame);
}

// A file named without its folder, in a folder whose name holds the menus' access-key mark, is offered again in a
// session started elsewhere, by its number.
TEST(Samples, TheRecentFileListKeepsTheWholePath) {
  const test::Scratch scratch;
  scratch.Write("R&D\\plan.prsm", "a pose");
  {
    test::Program program(Quoted(ProgramPath(4)) + " " + Quoted("R&D\\plan.prsm"), scratch.folder());
    ASSERT_NE(program.WaitForWindow(kFrameClass, "plan.prsm - Prism4"), nullptr);
    test::PostCommand(program.WaitForWindow(kFrameClass), ID_APP_EXIT);
    EXPECT_EQ(program.WaitForExit(), 0u);
  }
  test::Program again(Quoted(ProgramPath(4)));
  const HWND frame = again.WaitForWindow(kFrameClass, "Untitled - Prism4");
  ASSERT_NE(frame, nullptr);
  test::Activate(frame);
  test::PressKeys({VK_MENU, 'F'});
  test::PressKeys({'1'});
  EXPECT_TRUE(test::WaitUntil([&] { return test::TextOf(frame) == "plan.prsm - Prism4"; })) << test::TextOf(frame);
  EXPECT_EQ(test::FindTopWindow({test::kDialogClass, "", again.id()}), nullptr) << "a message box is open";
}

// The samples keep nothing in their files, so a file too large to hold in memory opens like any other.
TEST(Samples, AHugeFileOpens) {
  const test::Scratch scratch;
  const std::string path = scratch.Path("huge.prsm");
  {
    const base::Handle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    ASSERT_TRUE(file);
    // Set as its size only, so the file takes no room on the disk.
    ASSERT_TRUE(SetFilePointerEx(file.get(), {.QuadPart = 2000LL << 20}, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file.get()));
  }
  test::Program program(Quoted(ProgramPath(2)) + " " + Quoted(path));
  const HWND frame = program.WaitForWindow(kFrameClass, "huge.prsm - Prism2");
  ASSERT_NE(frame, nullptr);
  test::PostCommand(frame, ID_FILE_SAVE);
  test::PostCommand(frame, ID_APP_EXIT);
  EXPECT_EQ(program.WaitForExit(), 0u);
}

TEST(Samples, TheViewFollowsTheFramesSize) {
  test::Program program(Quoted(ProgramPath(2)));
  const HWND frame = program.WaitForWindow(kFrameClass, "Prism2");
  ASSERT_NE(frame, nullptr);
  const HWND view = test::FindControl(frame, "KovaSampleView");
  for (const SIZE size : {SIZE{640, 480}, SIZE{300, 500}}) {
    SetWindowPos(frame, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
    RECT client;
    GetClientRect(frame, &client);
    EXPECT_TRUE(test::WaitUntil([&] {
      const RECT place = test::PlaceOf(view);
      return place.right - place.left == client.right && place.bottom - place.top == client.bottom;
    })) << size.cx
        << " x " << size.cy;
  }
}

// The triangle's corners are red at (100, 50), green at (450, 400) and blue at (450, 50); the spots lie just
// inside each corner, and just outside the right and left edges, which only stay put if the width follows the height.
TEST(Samples, TheTriangleKeepsItsShapeAsTheWindowChanges) {
  test::Program program(Quoted(ProgramPath(2)));
  const HWND frame = program.WaitForWindow(kFrameClass, "Prism2");
  ASSERT_NE(frame, nullptr);
  const HWND view = ViewOf(frame);
  const std::vector<Spot> spots = {{120, 55, Hue::Red},    {445, 385, Hue::Green}, {440, 60, Hue::Blue},
                                   {470, 200, Hue::Black}, {150, 250, Hue::Black}, {300, 100, Hue::Other}};
  ExpectFlatHues(view, spots, "at first");
  for (const SIZE size : {SIZE{900, 300}, SIZE{640, 560}}) {
    SetWindowPos(frame, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
    ExpectFlatHues(view, spots, std::to_string(size.cx) + " x " + std::to_string(size.cy));
  }
}

// The arm's pose, and a point on the middle line of one of its bars, `along` units from the bar's pivot.
struct Pose {
  double posX = 100, posY = 100, angle1 = 15, angle2 = 15;
};

Spot OnBar(const Pose& pose, bool second, double along, Hue hue) {
  const double radians = std::numbers::pi / 180;
  const double first = pose.angle1 * radians;
  const double total = (pose.angle1 + pose.angle2) * radians;
  double x = pose.posX + (second ? 90 * std::cos(first) + along * std::cos(total) : along * std::cos(first));
  double y = pose.posY + (second ? 90 * std::sin(first) + along * std::sin(total) : along * std::sin(first));
  return {x, y, hue};
}

std::vector<Spot> ArmSpots(const Pose& pose) {
  return {OnBar(pose, false, 50, Hue::Red), OnBar(pose, false, 0, Hue::Red), OnBar(pose, true, 60, Hue::Green),
          OnBar(pose, true, 95, Hue::Green), OnBar(pose, false, -25, Hue::Black)};
}

// Three pixels of drag make a unit of movement or a degree; moving the mouse down moves the base down.
TEST(Samples, DraggingMovesTheArmsBaseAndBendsItsJoints) {
  test::Program program(Quoted(ProgramPath(3)));
  const HWND frame = program.WaitForWindow(kFrameClass, "Prism3");
  ASSERT_NE(frame, nullptr);
  const HWND view = ViewOf(frame);
  Pose pose;
  ExpectFlatHues(view, ArmSpots(pose), "at first");
  const POINT start = FlatPixel(view, 250, 300);

  DragInOrder(view, start, {start.x + 150, start.y + 60});
  const Pose before = pose;
  pose.posX += 50;
  pose.posY -= 20;
  ExpectFlatHues(view, ArmSpots(pose), "after a left drag");
  ExpectFlatHues(view, {OnBar(before, false, 50, Hue::Black)}, "where the arm was");

  DragInOrder(view, start, {start.x - 60, start.y - 90}, test::Button::Right);
  pose.angle1 += 20;
  pose.angle2 += 30;
  ExpectFlatHues(view, ArmSpots(pose), "after a right drag");

  // A new document keeps the pose, and the bar it draws with is made again.
  test::PostCommand(frame, ID_FILE_NEW);
  ExpectFlatHues(view, ArmSpots(pose), "after File New");
}

// The cube's faces are 2 units wide and its centre is 8 units in front of the eye.
TEST(Samples, DraggingTurnsTheCube) {
  test::Program program(Quoted(ProgramPath(4)));
  const HWND frame = program.WaitForWindow(kFrameClass, "Prism4");
  ASSERT_NE(frame, nullptr);
  const HWND view = ViewOf(frame);
  // Face-on, the near blue face spans 1 / 7 of the depth each way, and the sides hide behind it.
  const auto facePoint = [&](const Spot& spot) { return PerspectivePixel(view, spot.x, spot.y, -7); };
  ExpectHues(
      view,
      {{0, 0, Hue::Blue}, {0.9, 0.9, Hue::Blue}, {-0.9, 0, Hue::Blue}, {1.3, 0, Hue::Black}, {0, -1.3, Hue::Black}},
      facePoint, "face-on");

  // Sixty pixels to the right turn it 30 degrees about the vertical axis: the left red face comes into view and the
  // blue one moves right. Each spot is the middle of a face, turned and then moved back.
  const POINT start = PerspectivePixel(view, 0, 0, -7);
  DragInOrder(view, start, {start.x + 60, start.y});
  const double turn = 30 * std::numbers::pi / 180;
  struct Middle {
    double x, z;
    Hue hue;
  };
  const Middle middles[] = {{-std::cos(turn), std::sin(turn), Hue::Red}, {std::sin(turn), std::cos(turn), Hue::Blue}};
  for (const auto& [x, z, hue] : middles) {
    const POINT pixel = PerspectivePixel(view, x, 0, z - 8);
    EXPECT_TRUE(test::WaitUntil([&, expected = hue] { return HueOf(test::PixelAt(view, pixel)) == expected; }))
        << NameOf(hue) << " face is " << NameOf(HueOf(test::PixelAt(view, pixel)));
  }
}

// A drag whose button is let go outside the window ends there: it has followed the mouse out, and moving back in
// with no button held changes nothing. Each frame is made small, so that a point below it is not far from the middle.
HWND SmallFrame(const test::Program& program, const std::string& title) {
  const HWND frame = program.WaitForWindow(kFrameClass, title);
  if (frame) SetWindowPos(frame, nullptr, 0, 0, 420, 320, SWP_NOZORDER);
  return frame;
}

// Presses the left button at `start`, goes straight down to a point below the frame and lets go there, then
// comes back to `start` and on to `start` + `onward`. Answers how far below `start` the button was let go.
int DragOutAndBack(HWND frame, HWND view, POINT start, POINT onward) {
  RECT outside;
  GetWindowRect(frame, &outside);
  POINT out = {outside.left, outside.bottom + 20};
  ScreenToClient(view, &out);
  out.x = start.x;
  // The system picks the window for each input as it arrives, so the rest waits until the press has been seen.
  SendMouse(view, {{start}, {start, MOUSEEVENTF_LEFTDOWN}});
  GUITHREADINFO thread = {.cbSize = sizeof thread};
  EXPECT_TRUE(test::WaitUntil([&] {
    return GetGUIThreadInfo(GetWindowThreadProcessId(view, nullptr), &thread) && thread.hwndCapture == view;
  })) << "the view does not hold the mouse";
  SendMouse(view, {{out}, {out, MOUSEEVENTF_LEFTUP}, {start}, {{start.x + onward.x, start.y + onward.y}}});
  return out.y - start.y;
}

TEST(Samples, ADragLetGoOutsideTheWindowEndsThere) {
  {
    test::Program program(Quoted(ProgramPath(4)));
    const HWND frame = SmallFrame(program, "Prism4");
    ASSERT_NE(frame, nullptr);
    const HWND view = ViewOf(frame);
    const POINT start = PerspectivePixel(view, 0, 0, -7);
    // Tilted forward by half the drag, the cube shows its green top in the middle when that lies between 45 and 135
    // degrees; a turn about the vertical axis instead would leave the blue face there.
    const int tilt = DragOutAndBack(frame, view, start, {60, 0}) / 2;
    ASSERT_GT(tilt, 50);
    ASSERT_LT(tilt, 130);
    EXPECT_TRUE(test::WaitUntil([&] { return HueOf(test::PixelAt(view, start)) == Hue::Green; }))
        << "the middle is " << NameOf(HueOf(test::PixelAt(view, start)));
  }
  test::Program program(Quoted(ProgramPath(3)));
  const HWND frame = SmallFrame(program, "Prism3");
  ASSERT_NE(frame, nullptr);
  const HWND view = ViewOf(frame);
  const int down = DragOutAndBack(frame, view, FlatPixel(view, 250, 300), {150, 60});
  // Three pixels down move the base one unit down, the rest dropped.
  const int units = down / 3;
  Pose pose;
  pose.posY -= units;
  ExpectFlatHues(view, ArmSpots(pose), "after a drag let go outside");
}

// These run on a display without OpenGL. The first sample names the step that failed, with the system's code;
// the others say nothing, and every one still shows its window.
TEST(SamplesWithoutOpenGL, OnlyTheFirstSampleSaysWhatFailed) {
  {
    test::Program program(Quoted(ProgramPath(1)));
    const HWND box = program.WaitForWindow(test::kDialogClass, "Prism1");
    ASSERT_NE(box, nullptr);
    const std::string text = test::TextOf(test::FindControl(box, 0xFFFF));
    EXPECT_EQ(text.rfind("DescribePixelFormat returned error code ", 0), 0u) << text;
    EXPECT_EQ(text.back(), '.') << text;
    test::PressButton(test::FindControl(box, "Button", "OK"));
    EXPECT_NE(program.WaitForWindow(kFrameClass, "Untitled - Prism1"), nullptr);
  }
  for (int digit = 2; digit <= 4; ++digit) {
    const std::string name = "Prism" + std::to_string(digit);
    test::Program program(Quoted(ProgramPath(digit)));
    const HWND frame = program.WaitForWindow(kFrameClass, "Untitled - " + name);
    ASSERT_NE(frame, nullptr) << name;
    // A swap that cannot work must not be reported at every paint. A paint that stops in a message box does not
    // answer, so each one is given a few seconds.
    for (int paint = 0; paint < 3; ++paint) {
      InvalidateRect(ViewOf(frame), nullptr, FALSE);
      SendMessageTimeoutA(ViewOf(frame), WM_PAINT, 0, 0, SMTO_NORMAL, 3000, nullptr);
    }
    EXPECT_EQ(test::FindTopWindow({test::kDialogClass, "", program.id()}), nullptr) << name;
    test::PostCommand(frame, ID_APP_EXIT);
    EXPECT_EQ(program.WaitForExit(), 0u) << name;
  }
}

}  // namespace
