// The menu texts and the accelerators, as tables.

#include "editor/shell/core/menus.h"

#include <algorithm>

#include "editor/shell/core/bars.h"

namespace quade {
namespace {

constexpr MenuText kTexts[] = {
    // File
    {3202, "&New", "Ctrl+N", 1, 0},
    {3203, "&Open...", "Ctrl+O", 2, 1},
    {3205, "&Save", "Ctrl+S", 3, 2},
    {3206, "Save File &As...", "", 4, 3},
    {3315, "Save File As &Html...", "", 32, 22},
    {3210, "&Close", "Ctrl+F4", 5, 5},
    {3211, "Close A&ll Files", "", 6, 21},
    {3207, "Page Set&up...", "", 7, 23},
    {3209, "&Print File...", "Ctrl+P", 9, 18},
    {4000, "&Recent Files", "", 2, 24},
    {3260, "&Explore Here", "Ctrl+Shift+E", 116, 25},
    {3261, "Comman&d Prompt", "F7", 10, 26},
    {3262, "E&xit", "Alt+F4", 11, 27},
    // Edit
    {3301, "U&ndo", "Ctrl+Z", 12, 6},
    {3302, "Red&o", "Ctrl+Shift+Z", 13, 7},
    {3312, "&Delete Line", "Ctrl+Y", 14, 28},
    {3329, "Duplicate Line", "Ctrl+D", 102, 29},
    {3330, "Insert Line", "Ctrl+I", 36, 30},
    {3303, "Clea&r", "", 15, 31},
    {3304, "Cl&ear All", "", 16, 32},
    {3305, "Cu&t", "Ctrl+X", 17, 8},
    {3306, "&Copy", "Ctrl+C", 18, 9},
    {3307, "&Paste", "Ctrl+V", 19, 10},
    {3308, "Select &All", "Ctrl+A", 21, 33},
    {3321, "Block &Indent", "Tab", 24, 34},
    {3322, "Block Unindent", "Shift+Tab", 25, 35},
    {3309, "&Block Comment", "Ctrl+Q", 22, 36},
    {3310, "Bloc&k Uncomment", "Ctrl+Shift+Q", 23, 37},
    {3319, "&Format Text", "Ctrl+B", 26, 38},
    {3320, "&Sort Functions + Declarations", "", 36, 39},
    {3316, "Selection to &Upper Case", "Ctrl+U", 28, 40},
    {3317, "Selection to &Lower Case", "Ctrl+L", 29, 41},
    // Search
    {3351, "&Find...", "Ctrl+F", 33, 11},
    {3352, "Find &Next", "F3", 34, 42},
    {3363, "Find &Backwards", "Shift+F3", 125, 43},
    {3353, "Find and R&eplace...", "Ctrl+R", 35, 12},
    {3354, "&Go to Line...", "Ctrl+G", 36, 44},
    {3355, "Toggle Bookmark", "Ctrl+F2", 37, 45},
    {3356, "Next Bookmark", "F2", 38, 46},
    {3357, "Previous Bookmark", "Shift+F2", 39, 47},
    {3358, "Delete Bookmarks", "Ctrl+Shift+F2", 40, 48},
    {3360, "E&xplore...", "Ctrl+Shift+O", 116, 49},
    {3361, "Explorer &Search...", "Ctrl+Alt+F", 122, 25},
    {3362, "Find &in Files...", "Alt+Shift+F", 123, 50},
    // Code
    {3601, "&New Function", "", 31, 51},
    {3602, "&Delete Function", "", 31, 52},
    {3604, "&Clone Function", "", 31, 53},
    {3605, "&Import Function", "", 31, 54},
    {3314, "&Template Code", "", 31, 55},
    {3606, "&Message Box Builder", "Ctrl+M", 121, 56},
    // Macro
    {3801, "Macro &Record", "", 128, 57},
    {3802, "Macro &Stop Recording", "", 127, 58},
    {3803, "Macro &Play", "F12", 126, 59},
    // Run
    {3431, "&Compile", "F9", 42, 13},
    {3437, "Compile As &Library (DLL)", "Shift+F9", 65, 104},
    {3432, "&Build", "F10", 91, 14},
    {3436, "E&xecute Without Compiling", "F11", 43, 15},
    {3433, "Build &Debug", "F5", 44, 16},
    {3434, "Run &Gobug", "F6", 47, 17},
    {3435, "Co&mmand Line...", "", 46, 60},
    {3216, "&View Assembly File", "", 2, 98},
    {3230, "&View Hexdump File", "", 82, 108},
    // View
    {3401, "Toggle &Current Function", "F8", 48, 61},
    {3402, "Toggle Current Function and All &Below", "Ctrl+F8", 49, 62},
    {3403, "&Fold All Functions", "Alt+F8", 50, 63},
    {3404, "&Expand All Functions", "Shift+F8", 51, 64},
    {3411, "&Zoom In", "Ctrl+F5", 52, 65},
    {3412, "Zoom &Out", "Ctrl+Shift+F5", 53, 66},
    {3405, "Use &Tabs", "Ctrl+Shift+T", -1, -1},
    {3406, "&Auto Indentation", "Ctrl+Shift+A", -1, -1},
    {3407, "&Line Numbers", "Ctrl+Shift+L", -1, -1},
    {3408, "&Margin", "Ctrl+Shift+M", -1, -1},
    {3409, "&Indentation Guides", "Ctrl+Shift+I", -1, -1},
    {3413, "&Whitespace", "Ctrl+Shift+W", -1, -1},
    {3410, "En&d of Line", "Ctrl+Shift+D", -1, -1},
    {3414, "Ed&ge", "Ctrl+Shift+G", -1, -1},
    {3418, "Show Function &Name", "Ctrl+Shift+N", -1, -1},
    {3415, "Convert End of Line Characters to CRLF", "", 54, 68},
    {3416, "Convert End of Line Characters to CR", "", 55, 68},
    {3417, "Convert End of Line Characters to LF", "", 56, 68},
    {3327, "Replace Spaces with Tabs", "", 120, 69},
    {3328, "Replace Tabs with Spaces", "", 119, 69},
    // Window
    {3453, "&Cascade", "", 57, 70},
    {3451, "Tile &Horizontal", "", 58, 71},
    {3452, "Tile &Vertical", "", 59, 72},
    {3457, "&Restore Main Window Size", "", 60, 73},
    {3456, "&Switch Window", "Ctrl+W", 61, 74},
    {3454, "Arrange &Icons", "", 62, 75},
    {3455, "Close &All", "", 63, 76},
    {3458, "Show Console Window", "Ctrl+Shift+S", 60, 77},
    {3459, "Hide Console Window", "Ctrl+Shift+H", 63, 102},
    {3460, "Show Function &Browser", "Ctrl+Shift+B", 60, 78},
    {3461, "Hide Function Br&owser", "Ctrl+Alt+B", 63, 79},
    // Options
    {3501, "&Editor...", "", 64, 80},
    {3502, "&Compiler...", "", 65, 81},
    {3503, "C&olors and Fonts...", "", 66, 82},
    {3505, "&Folding...", "", 100, 84},
    {3506, "&Printing...", "", 9, 18},
    // Tools
    {3526, "&Dialog Editor", "", 77, 85},
    {3542, "&Calculator", "", 84, 86},
    {3545, "Check &dec File", "", 94, 87},
    {3546, "&Build Static Library", "", 94, 87},
    // Help
    {3551, "&Help", "F1", 85, 19},
    {3531, "Kova HTML Help", "", 87, 88},
    {3532, "QUADE HTML Help", "", 87, 88},
    {3535, "GoAsm HTML Help", "", 87, 88},
    {3536, "GoBug HTML Help", "", 87, 88},
    {3533, "Win32 Help", "", 87, 88},
    {3537, "WinK Help", "", 87, 88},
    {3534, "Resource Help", "", 87, 88},
    {3554, "&Kova Home Page", "", 113, 89},
    {3556, "&Google", "", 115, 90},
    {3552, "&About QUADE", "", 86, 91},
    // Context menus only
    {3214, "Reload File", "", 108, 4},
    {3217, "Rename File", "", 121, 92},
    {3218, "Delete File", "", 63, 93},
    {3219, "Del + Del All Project Files", "", 96, 94},
    {3220, "Copy To Clipboard", "", 19, 95},
    {3221, "Copy File Path", "", 19, 95},
    {3222, "Copy File Name", "", 19, 95},
    {3223, "Copy Directory Path", "", 19, 95},
    {3224, "Apply Color to Tab", "", 62, 96},
    {3225, "Apply Color 1", "", 500, 500},
    {3226, "Apply Color 2", "", 500, 500},
    {3227, "Apply Color 3", "", 500, 500},
    {3228, "Apply Color 4", "", 500, 500},
    {3229, "Apply Color 5", "", 500, 500},
    {3332, "Insert Breakpoint", "", 45, 99},
    {3543, "C&haracter Map", "Ctrl+Shift+K", 117, 97},
    {3702, "", "", 33, 100},
    {3331, "", "", 115, 101},
    {3703, "Goto Last Position", "", 61, 105},
    {3900, "Jump To Line Error", "", 36, 28},
    {3901, "Copy Contents To Clipboard", "", 18, 10},
    {3902, "Copy Selected Line To Clipboard", "", 0, 44},
    {3903, "Clear Console Window", "", 26, 31},
    {3904, "Hide Console Window", "", 63, 102},
    {3920, "Update Function Browser", "", 108, 103},
    {3921, "Hide Function Browser", "", 63, 102},
};

constexpr int kFile[] = {3202, 3203, 3205, 3206, 3315, 3210, 3211, 0, 3207, 3209, 0, 4000, 0, 3260, 3261, 3262};
constexpr int kEdit[] = {3301, 3302, 0,    3312, 3329, 3330, 3303, 3304, 3305, 3306, 3307,
                         3308, 3321, 3322, 3309, 3310, 3319, 3320, 0,    3316, 3317};
constexpr int kSearch[] = {3351, 3352, 3363, 3353, 3354, 0, 3355, 3356, 3357, 3358, 0, 3360, 3361, 3362};
constexpr int kCode[] = {3601, 3602, 3604, 3605, 0, 3314, 0, 3606};
constexpr int kMacro[] = {3801, 3802, 3803};
constexpr int kRun[] = {3431, 3437, 3432, 3436, 0, 3433, 3434, 0, 3435, 0, 3216, 3230};
constexpr int kView[] = {3401, 3402, 3403, 3404, 0,    3411, 3412, 0,    3405, 3406, 3407, 3408,
                         3409, 3413, 3410, 3414, 3418, 0,    3415, 3416, 3417, 0,    3327, 3328};
constexpr int kWindow[] = {3453, 3451, 3452, 0, 3457, 3456, 3454, 3455, 0, 3458, 3459, 0, 3460, 3461};
constexpr int kOptions[] = {3501, 3502, 3503, 3505, 3506};
constexpr int kTools[] = {3526, 3542, 3545, 3546};
constexpr int kHelp[] = {3551, 0, 3531, 3532, 3535, 3536, 3533, 3537, 3534, 0, 3554, 3556, 0, 3552};

constexpr Popup kBar[] = {{3200, "&File", kFile},   {3300, "&Edit", kEdit},     {3350, "&Search", kSearch},
                          {3600, "&Code", kCode},   {3800, "&Macro", kMacro},   {3430, "&Run", kRun},
                          {3400, "&View", kView},   {3450, "&Window", kWindow}, {3500, "&Options", kOptions},
                          {3520, "&Tools", kTools}, {3550, "&Help", kHelp}};

constexpr int kTabMenu[] = {3202, 3203, 3205, 3206, 3210, 3211, 3214, 3217, 3218, 3219, 0,    3220,
                            0,    3224, 0,    3431, 3432, 3436, 0,    3433, 3434, 0,    3216, 3230};

// Virtual-key codes of the keys the table binds.
constexpr int kF1 = 0x70, kReturn = 0x0D, kSpace = 0x20, kUp = 0x26, kDown = 0x28;
constexpr int F(int n) { return kF1 + n - 1; }

constexpr bool N = false, Y = true;
constexpr Accelerator kAccelerators[] = {
    {N, N, Y, 'X', 3262},   {Y, N, N, 'O', 3203},   {Y, N, N, 'N', 3202},     {Y, N, N, 'S', 3205},
    {Y, N, N, F(4), 3210},  {N, N, Y, F(4), 3262},  {N, N, N, F(3), 3352},    {N, N, N, F(8), 3401},
    {Y, N, N, F(8), 3402},  {N, N, Y, F(8), 3403},  {N, Y, N, F(8), 3404},    {Y, N, N, 'F', 3351},
    {Y, N, N, 'R', 3353},   {Y, N, N, 'W', 3456},   {Y, N, N, F(5), 3411},    {Y, Y, N, F(5), 3412},
    {Y, N, N, 'G', 3354},   {Y, N, N, 'Q', 3309},   {Y, Y, N, 'Q', 3310},     {Y, N, N, F(2), 3355},
    {N, N, N, F(2), 3356},  {N, Y, N, F(2), 3357},  {Y, Y, N, F(2), 3358},    {Y, Y, N, 'U', 3920},
    {Y, Y, N, 'L', 3407},   {Y, Y, N, 'M', 3408},   {Y, Y, N, 'I', 3409},     {Y, Y, N, 'W', 3413},
    {Y, Y, N, 'D', 3410},   {N, N, N, F(1), 3551},  {Y, Y, N, 'G', 3414},     {Y, Y, N, 'A', 3406},
    {Y, Y, N, 'B', 3460},   {Y, N, Y, 'B', 3461},   {Y, N, N, 'Y', 3312},     {Y, Y, N, 'Z', 3302},
    {N, N, N, F(9), 3431},  {N, N, N, F(10), 3432}, {Y, N, N, kReturn, 3313}, {Y, Y, N, 'H', 3459},
    {Y, N, N, 'U', 3316},   {Y, N, N, 'L', 3317},   {Y, N, N, 'I', 3330},     {Y, N, N, 'P', 3209},
    {N, N, N, F(7), 3261},  {N, Y, N, F(9), 3437},  {N, N, N, F(5), 3433},    {Y, N, N, 'B', 3319},
    {Y, N, N, 'D', 3329},   {Y, Y, N, 'O', 3360},   {Y, Y, N, 'K', 3543},     {Y, Y, N, 'N', 3418},
    {Y, Y, N, 'E', 3260},   {Y, Y, N, kUp, 3323},   {Y, Y, N, kDown, 3324},   {Y, N, Y, kUp, 3325},
    {Y, N, Y, kDown, 3326}, {Y, Y, N, 'S', 3458},   {Y, N, N, kSpace, 3318},  {Y, N, N, 'M', 3606},
    {Y, N, Y, 'F', 3361},   {N, Y, Y, 'F', 3362},   {N, N, N, F(12), 3803},   {N, N, N, F(11), 3436},
    {N, Y, N, F(3), 3363},  {N, N, N, F(6), 3434},  {Y, N, N, F(7), 3702},    {N, Y, N, F(7), 3703},
};

}  // namespace

std::span<const MenuText> MenuTexts() { return kTexts; }
std::span<const Popup> MenuBar() { return kBar; }
std::span<const int> TabMenuItems() { return kTabMenu; }
std::span<const Accelerator> Accelerators() { return kAccelerators; }

const MenuText* FindMenuText(int id) {
  auto found = std::find_if(std::begin(kTexts), std::end(kTexts), [id](const MenuText& t) { return t.id == id; });
  return found == std::end(kTexts) ? nullptr : &*found;
}

std::string MenuLabel(const MenuText& text) {
  std::string label = text.label;
  if (*text.accelerator) label += std::string("\t") + text.accelerator;
  return label;
}

MenuImages MenuItemImages(int id, std::string_view text) {
  if (const MenuText* entry = FindMenuText(id)) return {entry->bitmap, entry->icon};
  if (id >= command::RecentFirst && id <= command::RecentLast) return {2, 0};
  if (id >= command::ToolFirst && id < command::TemplateFirst) return {ToolBitmap(text), 0};
  if (id >= command::TemplateFirst && id <= command::TemplateLast) return {0, 0};
  return {};
}

int ToolBitmap(std::string_view fileName) {
  size_t dot = fileName.rfind('.');
  std::string extension;
  if (dot != std::string_view::npos && fileName.find('\\', dot) == std::string_view::npos)
    for (char c : fileName.substr(dot + 1)) extension += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  static constexpr struct {
    std::string_view extension;
    int bitmap;
  } kByExtension[] = {{"exe", 94}, {"bat", 77}, {"chm", 88}, {"txt", 31}, {"k", 31},  {"kl", 31},
                      {"kvr", 31}, {"c", 31},   {"h", 31},   {"dec", 31}, {"krt", 31}};
  for (const auto& row : kByExtension)
    if (row.extension == extension) return row.bitmap;
  return 124;
}

MenuIcon MenuItemIcon(MenuImages images, bool checked, bool iconSet) {
  constexpr int kCheckTile = 106, kCheckIcon = 67, kSwatch = 500;
  if (checked) return iconSet ? MenuIcon{IconSource::IconList, kCheckIcon} : MenuIcon{IconSource::Strip, kCheckTile};
  if (images.bitmap == kSwatch) return {IconSource::Swatch, 0};
  if (images.bitmap < 0) return {};
  if (!iconSet) return {IconSource::Strip, images.bitmap};
  return images.icon >= 0 ? MenuIcon{IconSource::IconList, images.icon} : MenuIcon{};
}

namespace {
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}
}  // namespace

std::string_view MenuItemLabel(std::string_view text) { return Trimmed(text.substr(0, text.find('\t'))); }

std::string_view MenuItemAccelerator(std::string_view text) {
  size_t tab = text.find('\t');
  return tab == std::string_view::npos ? std::string_view() : Trimmed(text.substr(tab + 1));
}

uint32_t TabColourSwatch(int id) { return TabColours(id - 3225).accent; }

std::string RecentMenuLabel(int n, std::string_view path) {
  std::string label = "&" + std::to_string(n) + " ";
  for (char c : path) {
    if (c == '&') label += '&';
    label += c;
  }
  return label;
}

}  // namespace quade
