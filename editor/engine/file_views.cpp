// Views of the files that come of a source: its assembly listing at the caret's line, a hex dump of its program,
// and the source itself as a coloured web page.

#include <windows.h>
//
#include <commdlg.h>

#include <array>
#include <optional>

#include "base/ascii.h"
#include "base/file.h"
#include "base/path.h"
#include "editor/engine/state.h"
#include "editor/text/hex_dump.h"
#include "editor/text/html_page.h"
#include "editor/text/source_line.h"
#include "editor/text/tool_text.h"

namespace quade::engine {
namespace {

using base::Concat;

bool Open(const std::string& path) {
  const auto& open = State().host.openDocument;
  return open && open(path);
}

void ErrorBox(std::string_view text, std::string_view caption) { Message(text, caption, MB_ICONERROR); }

}  // namespace

int ViewAssemblyFile() {
  const View source = ActiveView();
  const std::string path = ActivePath();
  if (!source || !IsKovaSource(path)) return 0;
  const int line = static_cast<int>(source.LineOf(source.Caret())) + 1;
  const std::string listing = base::WithExtension(path, ".asm");
  if (!base::IsFile(listing)) {
    ErrorBox("Assembly file not found. Please compile program.\t", "View Assembly File Error");
    return 0;
  }
  if (!Open(listing)) return 0;
  const View view = ActiveView();
  const std::string mark = SourceLineMark(line);
  view.Call(SCI_SETTARGETRANGE, 0, view.Length());
  // The last Find must not decide whether the mark is found.
  view.Call(SCI_SETSEARCHFLAGS, 0);
  if (const sptr_t found = view.Call(SCI_SEARCHINTARGET, mark.size(), mark); found >= 0) {
    view.Call(SCI_GOTOPOS, found);
  }
  SetFocus(view.window());
  return 0;
}

int ViewHexdumpFile() {
  const std::string path = ActivePath();
  const std::string program = base::WithExtension(path, ".exe");
  if (path.empty() || !base::IsFile(program)) {
    ErrorBox(Concat("Executable file ", program, " not found. Please build program.\t"), "View Hexdump File Error");
    return -1;
  }
  const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const std::optional<std::string> bytes = base::ReadWholeFile(program);
  const std::string dump = bytes && !bytes->empty() ? HexDump(*bytes) : std::string();
  const std::string dumpPath = Concat(base::WithExtension(path, ""), "_hexdump.txt");
  const bool written = !dump.empty() && base::WriteWholeFile(dumpPath, dump);
  SetCursor(previous);
  // An old dump must not be shown as if it were new, nor the user's source be locked.
  if (!written) {
    ErrorBox(Concat("Could not write the hex dump ", dumpPath, "\t"), "View Hexdump File Error");
    return -1;
  }
  if (!Open(dumpPath)) return -1;
  const View view = ActiveView();
  // A dump that was open already is read-only, and a read-only view takes no new text.
  view.Call(SCI_SETREADONLY, 0);
  if (view.Text() != dump) view.SetText(dump);
  view.Call(SCI_SETSAVEPOINT);
  view.Call(SCI_SETREADONLY, 1);
  return 0;
}

int SaveFileAsHtml(const std::string& chosenPath) {
  const View view = ActiveView();
  const std::string path = ActivePath();
  if (!view) return -1;
  std::string target = chosenPath;
  if (target.empty()) {
    std::array<char, MAX_PATH> file{};
    const std::string proposed = Concat(base::StemOf(path), ".html");
    std::copy(proposed.begin(), proposed.begin() + std::min(proposed.size(), file.size() - 1), file.begin());
    const std::string folder(base::FolderOf(path));
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = State().host.mainWindow;
    dialog.lpstrFilter = "HTML Files (*.html, *.htm)\0*.html;*.htm\0All Files (*.*)\0*.*\0";
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = file.size();
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = "Save File As HTML ";
    dialog.lpstrDefExt = "html";
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    if (!GetSaveFileNameA(&dialog)) return 0;
    target = file.data();
  }
  const sptr_t length = view.Length();
  if (length == 0) return -1;
  // The page shows the Kova colouring, whatever lexer the view has.
  ColorizeRange(view, 0, -1);
  Styles styles(length);
  for (sptr_t at = 0; at < length; ++at) styles[at] = static_cast<LexerStyle>(view.Call(SCI_GETSTYLEAT, at) & 0x7F);
  const std::string text = view.Text();
  // An assembly view goes back to its own lexer's colours.
  view.Call(SCI_COLOURISE, 0, -1);

  const Options options = CurrentOptions();
  const auto lookOf = [&options](LexerStyle style) {
    const StyleGroup& g = options.colours[GroupOf(style)];
    return HtmlLook{g.FontName, g.FontSize, g.FontBold != 0, g.FontItalic != 0, g.ForeColor, g.BackColor};
  };
  const std::string page =
      HtmlPage(text, styles, {std::string(base::FileNameOf(path)), options.editor.TabSize, lookOf});
  if (!base::WriteWholeFile(target, page)) {
    MessageFrom(nullptr, Concat("Could not save file ", target, ".\t\t"), " SaveFileAsHtml", MB_ICONEXCLAMATION);
    return -1;
  }
  return 0;
}

}  // namespace quade::engine
