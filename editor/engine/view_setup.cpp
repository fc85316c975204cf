// Setting a view up from the stored options, in the lexer's style names and the colour options' groups. It runs
// when a view is made, when a save changes its file's type, and after Apply in the option windows, and it re-reads
// every option each time. The shell's part is only what lies outside the view: the menu's check marks and the
// console's style.

#include <algorithm>
#include <array>

#include "SciLexer.h"
#include "base/ascii.h"
#include "base/path.h"
#include "editor/engine/state.h"

namespace quade::engine {
namespace {

// The assembler lexer's word lists, by keyword set. They cover what our assembler takes.
constexpr std::array<std::string_view, 6> kAsmKeywordLists = {
    // CPU instructions
    "aaa aad aam aas adc add and bound bsf bsr bswap bt btc btr bts call cbw cdq clc cld cli cmc cmova cmovae "
    "cmovb cmovbe cmovc cmove cmovg cmovge cmovl cmovle cmovna cmovnae cmovnb cmovnbe cmovnc cmovne cmovng cmovnge "
    "cmovnl cmovnle cmovno cmovnp cmovns cmovnz cmovo cmovp cmovpe cmovpo cmovs cmovz cmp cmpsb cmpsd cmpsw "
    "cmpxchg cmpxchg8b cpuid cwd cwde daa das dec div enter hlt idiv imul in inc insb insd insw int into invd "
    "invlpg iret iretd ja jae jb jbe jc jcxz je jecxz jg jge jl jle jmp jna jnae jnb jnbe jnc jne jng jnge jnl "
    "jnle jno jnp jns jnz jo jp jpe jpo js jz lahf lea leave lodsb lodsd lodsw loop loope loopne loopnz loopz "
    "mov movsb movsd movsw movsx movzx mul neg nop not or out outsb outsd outsw pop popa popad popf popfd push "
    "pusha pushad pushf pushfd rcl rcr rdmsr rdtsc rep repe repne repnz repz ret retn rol ror sahf sal sar sbb "
    "scasb scasd scasw seta setae setb setbe setc sete setg setge setl setle setna setnae setnb setnbe setnc "
    "setne setng setnge setnl setnle setno setnp setns setnz seto setp setpe setpo sets setz shl shld shr shrd "
    "stc std sti stosb stosd stosw sub test ud2 wait xadd xchg xlat xlatb xor wrmsr",
    // FPU instructions
    "f2xm1 fabs fadd faddp fbld fbstp fchs fclex fcmovb fcmovbe fcmove fcmovnb fcmovnbe fcmovne fcmovnu fcmovu "
    "fcom fcomi fcomip fcomp fcompp fcos fdecstp fdiv fdivp fdivr fdivrp ffree fiadd ficom ficomp fidiv fidivr "
    "fild fimul fincstp finit fist fistp fisttp fisub fisubr fld fld1 fldcw fldenv fldl2e fldl2t fldlg2 fldln2 "
    "fldpi fldz fmul fmulp fnclex fninit fnop fnsave fnstcw fnstenv fnstsw fpatan fprem fprem1 fptan frndint "
    "frstor fsave fscale fsin fsincos fsqrt fst fstcw fstenv fstp fstsw fsub fsubp fsubr fsubrp ftst fucom "
    "fucomi fucomip fucomp fucompp fwait fxam fxch fxtract fyl2x fyl2xp1",
    // registers
    "ah al ax bh bl bp bx ch cl cr0 cr2 cr3 cr4 cs cx dh di dl dr0 dr1 dr2 dr3 dr6 dr7 ds dx eax ebp ebx ecx edi "
    "edx es esi esp fs gs si sp ss st tr3 tr4 tr5 tr6 tr7 st0 st1 st2 st3 st4 st5 st6 st7 mm0 mm1 mm2 mm3 mm4 "
    "mm5 mm6 mm7 xmm0 xmm1 xmm2 xmm3 xmm4 xmm5 xmm6 xmm7",
    // directives
    ".code .const .data .text align db dd dq dt dw data section code const export import proc endp struct ends "
    "equ #define #undef #include #if #ifdef #ifndef #else #endif",
    // directive operands
    "$ ? @b @f addr byte dword qword tword word ptr offset sizeof",
    // extended instructions
    "addpd addps addsd addss andnpd andnps andpd andps cmppd cmpps cmpsd cmpss comisd comiss cvtdq2pd cvtdq2ps "
    "cvtpd2dq cvtpd2ps cvtps2dq cvtps2pd cvtsd2si cvtsd2ss cvtsi2sd cvtsi2ss cvtss2sd cvtss2si cvttpd2dq "
    "cvttps2dq cvttsd2si cvttss2si divpd divps divsd divss emms maxpd maxps maxsd maxss minpd minps minsd minss "
    "movapd movaps movd movdqa movdqu movhlps movhpd movhps movlhps movlpd movlps movq movsd movss movupd movups "
    "mulpd mulps mulsd mulss orpd orps packssdw packsswb packuswb paddb paddd paddq paddw pand pandn pcmpeqb "
    "pcmpeqd pcmpeqw pmaddwd pmulhw pmullw por pslld psllq psllw psrad psraw psrld psrlq psrlw psubb psubd psubq "
    "psubw punpckhbw punpckhdq punpckhwd punpcklbw punpckldq punpcklwd pxor rcpps rcpss rsqrtps rsqrtss shufpd "
    "shufps sqrtpd sqrtps sqrtsd sqrtss subpd subps subsd subss ucomisd ucomiss unpckhpd unpckhps unpcklpd "
    "unpcklps xorpd xorps",
};

// The sets go to the lexer in this order.
constexpr std::array<int, 6> kAsmKeywordOrder = {0, 1, 5, 2, 3, 4};

// Folder markers by the FoldingSymbol option, for the markers 31, 30, 29, 28, 25, 26 and 27.
constexpr int kFolderMarkers[] = {SC_MARKNUM_FOLDEROPEN,   SC_MARKNUM_FOLDER,    SC_MARKNUM_FOLDERSUB,
                                  SC_MARKNUM_FOLDERTAIL,   SC_MARKNUM_FOLDEREND, SC_MARKNUM_FOLDEROPENMID,
                                  SC_MARKNUM_FOLDERMIDTAIL};
constexpr std::array<std::array<int, 7>, 4> kFolderSymbols = {{
    {SC_MARK_ARROWDOWN, SC_MARK_ARROW, SC_MARK_EMPTY, SC_MARK_EMPTY, SC_MARK_EMPTY, SC_MARK_EMPTY, SC_MARK_EMPTY},
    {SC_MARK_MINUS, SC_MARK_PLUS, SC_MARK_EMPTY, SC_MARK_EMPTY, SC_MARK_EMPTY, SC_MARK_EMPTY, SC_MARK_EMPTY},
    {SC_MARK_CIRCLEMINUS, SC_MARK_CIRCLEPLUS, SC_MARK_VLINE, SC_MARK_LCORNERCURVE, SC_MARK_CIRCLEPLUSCONNECTED,
     SC_MARK_CIRCLEMINUSCONNECTED, SC_MARK_TCORNERCURVE},
    {SC_MARK_BOXMINUS, SC_MARK_BOXPLUS, SC_MARK_VLINE, SC_MARK_LCORNER, SC_MARK_BOXPLUSCONNECTED,
     SC_MARK_BOXMINUSCONNECTED, SC_MARK_TCORNER},
}};

struct Charset {
  std::string_view name;
  int number;
};
constexpr Charset kCharsets[] = {{"Default", 1},         {"Ansi", 0},          {"Arabic", 178},    {"Baltic", 186},
                                 {"Chinese Big 5", 136}, {"East Europe", 238}, {"GB 2312", 134},   {"Greek", 161},
                                 {"Hangul", 129},        {"Hebrew", 177},      {"Johab", 130},     {"Mac", 77},
                                 {"OEM", 255},           {"Russian", 204},     {"Shiftjis", 128},  {"Symbol", 2},
                                 {"Thai", 222},          {"Turkish", 162},     {"Vietnamese", 163}};

void SetCharset(const View& view, int style, std::string_view name) {
  for (const Charset& c : kCharsets)
    if (name == c.name) view.Call(SCI_STYLESETCHARACTERSET, style, c.number);
}

// One style from its colour group. A language style takes the default group's font, size and (when
// `defaultBack`) background where the colour options' flags say so.
void SetStyle(const View& view, int style, const StyleGroup& own, const ColorOptions& colours, bool defaultBack) {
  const StyleGroup& base = colours[Style::Default];
  view.Call(SCI_STYLESETFONT, style, colours.AlwaysUseDefaultFont ? base.FontName : own.FontName);
  view.Call(SCI_STYLESETSIZE, style, colours.AlwaysUseDefaultFontSize ? base.FontSize : own.FontSize);
  SetCharset(view, style, own.FontCharset);
  view.Call(SCI_STYLESETBOLD, style, own.FontBold != 0);
  view.Call(SCI_STYLESETITALIC, style, own.FontItalic != 0);
  view.Call(SCI_STYLESETUNDERLINE, style, own.FontUnderline != 0);
  view.Call(SCI_STYLESETFORE, style, own.ForeColor);
  view.Call(SCI_STYLESETBACK, style, defaultBack && colours.AlwaysUseDefaultBackColor ? base.BackColor : own.BackColor);
}

// The language's styles, in the order in which they are set, with the colour group of each.
constexpr std::pair<LexerStyle, Style> kLanguageStyles[] = {
    {LexerStyle::Function, Style::Function}, {LexerStyle::Comment, Style::Comment},
    {LexerStyle::Keyword, Style::Keyword},   {LexerStyle::Constant, Style::Constant},
    {LexerStyle::Assembly, Style::Asm},      {LexerStyle::Number, Style::Number},
    {LexerStyle::Operator, Style::Operator}, {LexerStyle::String, Style::String},
    {LexerStyle::Character, Style::String}};

// The assembler lexer numbers its styles its own way.
enum AsmStyle {
  kAsmComment = 1,
  kAsmNumber = 2,
  kAsmString = 3,
  kAsmOperator = 4,
  kAsmInstruction = 6,
  kAsmFpuInstruction = 7,
  kAsmRegister = 8,
  kAsmDirective = 9,
  kAsmDirectiveOperand = 10,
  kAsmCommentBlock = 11,
  kAsmCharacter = 12,
  kAsmUnclosedString = 13,
  kAsmExtendedInstruction = 14
};
constexpr std::pair<int, Style> kAsmStyles[] = {{kAsmComment, Style::Comment},
                                                {kAsmNumber, Style::Number},
                                                {kAsmString, Style::String},
                                                {kAsmOperator, Style::Operator},
                                                {kAsmInstruction, Style::Keyword},
                                                {kAsmCharacter, Style::String},
                                                {kAsmFpuInstruction, Style::AsmFpuInstruction},
                                                {kAsmRegister, Style::AsmRegister},
                                                {kAsmDirective, Style::AsmDirective},
                                                {kAsmDirectiveOperand, Style::AsmDirectiveOperand},
                                                {kAsmExtendedInstruction, Style::AsmExtendedInstruction}};

enum class LexerKind { Kova, Assembler, None };

LexerKind LexerFor(std::string_view path) {
  const std::string extension = base::ToLower(base::ExtensionOf(path));
  for (const std::string_view kova : {".k", ".kl", ".kvr", ".dec"}) {
    if (extension == kova) return LexerKind::Kova;
  }
  return extension == ".asm" ? LexerKind::Assembler : LexerKind::None;
}

void SetKovaLexer(const View& view, const Options& options) {
  if (options.editor.SyntaxHighlighting != 1) return;
  for (const auto& [style, group] : kLanguageStyles)
    SetStyle(view, static_cast<int>(style), options.colours[group], options.colours, true);
  // The container lexer: the view asks for styles with SCN_STYLENEEDED.
  view.Call(SCI_SETILEXER, 0, 0);
  State().foldingEnabled = options.folding.FoldingLevel != 0;
}

void SetAssemblerLexer(const View& view, const Options& options) {
  using CreateLexerFunction = void*(__stdcall*)(const char*);
  const auto create = reinterpret_cast<CreateLexerFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("scilexer.dll"), "CreateLexer")));
  view.Call(SCI_SETILEXER, 0, reinterpret_cast<sptr_t>(create ? create("asm") : nullptr));
  for (const int set : kAsmKeywordOrder) view.Call(SCI_SETKEYWORDS, set, kAsmKeywordLists[set]);
  for (const auto& [style, group] : kAsmStyles) SetStyle(view, style, options.colours[group], options.colours, true);
  // Unterminated strings stand out on a line of their own colour; comment blocks are grey.
  view.Call(SCI_STYLESETBACK, kAsmUnclosedString, 0xE0C0E0);
  view.Call(SCI_STYLESETEOLFILLED, kAsmUnclosedString, 1);
  view.Call(SCI_STYLESETFORE, kAsmCommentBlock, 0x808080);
  view.Call(SCI_STYLESETFORE, kAsmUnclosedString, 0);
}

void SetMargins(const View& view, const Options& options) {
  const EditorOptions& e = options.editor;
  const ColorOptions& colours = options.colours;
  view.Call(SCI_SETMARGINTYPEN, 0, SC_MARGIN_NUMBER);
  view.Call(SCI_SETMARGINSENSITIVEN, 0, 1);
  view.Call(SCI_SETMARGINWIDTHN, 0, e.LineNumbers == 1 ? e.LineNumbersWidth : 0);

  view.Call(SCI_SETMARGINTYPEN, 1, SC_MARGIN_SYMBOL);
  view.Call(SCI_SETMARGINMASKN, 1, 1);
  view.Call(SCI_SETMARGINSENSITIVEN, 1, 1);
  view.Call(SCI_SETMARGINWIDTHN, 1, 16);
  view.Call(SCI_MARKERDEFINE, 0, SC_MARK_BOOKMARK);
  view.Call(SCI_MARKERSETBACK, 0, RGB(255, 0, 0));
  view.Call(SCI_MARKERSETFORE, 0, RGB(255, 0, 0));

  view.Call(SCI_SETMARGINTYPEN, 2, SC_MARGIN_SYMBOL);
  view.Call(SCI_SETMARGINMASKN, 2, SC_MASK_FOLDERS);
  view.Call(SCI_SETMARGINSENSITIVEN, 2, 1);
  view.Call(SCI_SETMARGINWIDTHN, 2, e.Margin == 1 ? e.MarginWidth : 0);
  const int symbol = options.folding.FoldingSymbol;
  if (symbol >= 1 && symbol <= 4) {
    const auto& shapes = kFolderSymbols[symbol - 1];
    for (size_t i = 0; i < shapes.size(); ++i) view.Call(SCI_MARKERDEFINE, kFolderMarkers[i], shapes[i]);
  }
  // A line is drawn below a contracted fold.
  view.Call(SCI_SETFOLDFLAGS, SC_FOLDFLAG_LINEAFTER_CONTRACTED);
  view.Call(SCI_SETFOLDMARGINCOLOUR, 1, colours.FoldMarginForeColor);
  view.Call(SCI_SETFOLDMARGINHICOLOUR, 1, colours.FoldMarginBackColor);
  view.Call(SCI_MARKERSETFORE, SC_MARKNUM_FOLDER, colours.FoldForeColor);
  view.Call(SCI_MARKERSETBACK, SC_MARKNUM_FOLDER, colours.FoldBackColor);
  view.Call(SCI_MARKERSETFORE, SC_MARKNUM_FOLDEROPEN, colours.FoldOpenForeColor);
  view.Call(SCI_MARKERSETBACK, SC_MARKNUM_FOLDEROPEN, colours.FoldOpenBackColor);
}

}  // namespace

Style GroupOf(LexerStyle style) {
  for (const auto& [lexer, group] : kLanguageStyles)
    if (lexer == style) return group;
  return Style::Default;
}

int ApplyEditorSettings(HWND window, std::string_view path) {
  const View view(window);
  if (!view) return -1;
  const Options options = CurrentOptions();
  const EditorOptions& e = options.editor;
  const ColorOptions& colours = options.colours;

  // Positions are bytes of the system's code page everywhere in the editor.
  view.Call(SCI_SETCODEPAGE, 0);
  const StyleGroup& base = colours[Style::Default];
  view.Call(SCI_STYLESETFONT, STYLE_DEFAULT, base.FontName);
  view.Call(SCI_STYLESETSIZE, STYLE_DEFAULT, base.FontSize);
  SetCharset(view, STYLE_DEFAULT, base.FontCharset);
  view.Call(SCI_STYLESETBOLD, STYLE_DEFAULT, base.FontBold != 0);
  view.Call(SCI_STYLESETITALIC, STYLE_DEFAULT, base.FontItalic != 0);
  view.Call(SCI_STYLESETUNDERLINE, STYLE_DEFAULT, base.FontUnderline != 0);
  view.Call(SCI_STYLESETFORE, STYLE_DEFAULT, base.ForeColor);
  view.Call(SCI_STYLESETBACK, STYLE_DEFAULT, base.BackColor);
  view.Call(SCI_STYLECLEARALL);
  SetStyle(view, STYLE_LINENUMBER, colours[Style::LineNumber], colours, false);

  // No lexer until the file's type gives one; a view saved away from assembly loses that lexer.
  view.Call(SCI_SETILEXER, 0, 0);
  switch (LexerFor(path)) {
    case LexerKind::Kova:
      SetKovaLexer(view, options);
      break;
    case LexerKind::Assembler:
      SetAssemblerLexer(view, options);
      break;
    case LexerKind::None:
      break;
  }

  view.Call(SCI_SETCARETFORE, colours.CaretForeColor);
  // The back colour first: setting it turns the caret line on, which the option may not want.
  view.Call(SCI_SETCARETLINEBACK, colours.CaretLineBackColor);
  view.Call(SCI_SETCARETLINEVISIBLE, e.ShowCaretLine == 1);
  view.Call(SCI_SETSELFORE, 1, colours.SelectionForeColor);
  view.Call(SCI_SETSELBACK, 1, colours.SelectionBackColor);

  view.Call(SCI_SETUSETABS, e.UseTabs == 1);
  view.Call(SCI_SETTABWIDTH, e.TabSize);
  // Auto-indentation reads the step back and needs it positive.
  view.Call(SCI_SETINDENT, e.IndentSize >= 1 ? e.IndentSize : std::max(e.TabSize, 1));
  view.Call(SCI_SETINDENTATIONGUIDES, e.IndentGuides == 1 ? SC_IV_LOOKBOTH : SC_IV_NONE);
  view.Call(SCI_STYLESETFORE, STYLE_INDENTGUIDE, colours.IndentGuideForeColor);
  view.Call(SCI_STYLESETBACK, STYLE_INDENTGUIDE, colours.IndentGuideBackColor);
  view.Call(SCI_SETEDGEMODE, e.EdgeColumn == 1 ? EDGE_LINE : EDGE_NONE);
  view.Call(SCI_SETEDGECOLUMN, e.EdgeWidth);
  view.Call(SCI_SETEDGECOLOUR, colours.EdgeForeColor);
  view.Call(SCI_SETVIEWWS, e.WhiteSpace == 1 ? SCWS_VISIBLEALWAYS : SCWS_INVISIBLE);
  view.Call(SCI_SETWHITESPACEFORE, 1, colours.WhitespaceForeColor);
  view.Call(SCI_SETWHITESPACEBACK, 1, colours.WhitespaceBackColor);
  view.Call(SCI_SETVIEWEOL, e.EndOfLine == 1);
  view.Call(SCI_SETZOOM, e.Magnification);
  SetMargins(view, options);

  view.Call(SCI_SETWORDCHARS, 0, kWordCharacters);
  // The document shows its own context menu; the component's would hide it.
  view.Call(SCI_USEPOPUP, SC_POPUP_NEVER);
  return 0;
}

}  // namespace quade::engine
