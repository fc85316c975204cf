// Setting a view up from the stored options. It runs when a view is made, when a save changes its file's type,
// and after Apply in the option windows, and it re-reads every option each time.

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

// Used when the shell gives no fonts: dark text on white, in the colours that the Colors and Fonts window
// starts with.
const std::vector<StyleFont>& DefaultStyles() {
  static const std::vector<StyleFont> styles = {
      {STYLE_DEFAULT, "Courier New", 10, false, false, false, 0x000000, 0xFFFFFF},
      {STYLE_LINENUMBER, "Courier New", 9, false, false, false, 0x808080, 0xF0F0F0},
      {17, "Courier New", 10, true, false, false, 0x800000, 0xFFFFFF},   // function names
      {1, "Courier New", 10, false, true, false, 0x008000, 0xFFFFFF},    // comments
      {3, "Courier New", 10, true, false, false, 0xFF0000, 0xFFFFFF},    // keywords
      {13, "Courier New", 10, false, false, false, 0x808000, 0xFFFFFF},  // constants
      {14, "Courier New", 10, false, false, false, 0x800080, 0xFFFFFF},  // assembly
      {2, "Courier New", 10, false, false, false, 0x0000C0, 0xFFFFFF},   // numbers
      {6, "Courier New", 10, false, false, false, 0x404040, 0xFFFFFF},   // operators
      {4, "Courier New", 10, false, false, false, 0x808080, 0xFFFFFF},   // strings
      {16, "Courier New", 10, false, false, false, 0x808080, 0xFFFFFF},  // character literals
  };
  return styles;
}

void SetStyle(const View& view, int number, const StyleFont& font) {
  view.Call(SCI_STYLESETFONT, number, font.fontName);
  view.Call(SCI_STYLESETSIZE, number, font.fontSize);
  view.Call(SCI_STYLESETBOLD, number, font.bold);
  view.Call(SCI_STYLESETITALIC, number, font.italic);
  view.Call(SCI_STYLESETUNDERLINE, number, font.underline);
  view.Call(SCI_STYLESETFORE, number, font.fore);
  view.Call(SCI_STYLESETBACK, number, font.back);
}

const StyleFont* FindStyle(const std::vector<StyleFont>& styles, int number) {
  const auto found = std::find_if(styles.begin(), styles.end(), [&](const auto& s) { return s.style == number; });
  return found == styles.end() ? nullptr : &*found;
}

void SetStylesFrom(const View& view, const std::vector<StyleFont>& styles, std::initializer_list<int> numbers) {
  for (const int number : numbers) {
    if (const StyleFont* font = FindStyle(styles, number)) SetStyle(view, number, *font);
  }
}

enum class LexerKind { Kova, Assembler, None };

LexerKind LexerFor(std::string_view path) {
  const std::string extension = base::ToLower(base::ExtensionOf(path));
  for (const std::string_view kova : {".k", ".kl", ".kvr", ".dec"}) {
    if (extension == kova) return LexerKind::Kova;
  }
  return extension == ".asm" ? LexerKind::Assembler : LexerKind::None;
}

void SetAssemblerLexer(const View& view) {
  using CreateLexerFunction = void*(__stdcall*)(const char*);
  const auto create = reinterpret_cast<CreateLexerFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("scilexer.dll"), "CreateLexer")));
  view.Call(SCI_SETILEXER, 0, reinterpret_cast<sptr_t>(create ? create("asm") : nullptr));
  for (const int set : kAsmKeywordOrder) view.Call(SCI_SETKEYWORDS, set, kAsmKeywordLists[set]);
  // Unterminated strings stand out on a line of their own colour; comment blocks are grey.
  view.Call(SCI_STYLESETBACK, 13, 0xE0C0E0);
  view.Call(SCI_STYLESETEOLFILLED, 13, 1);
  view.Call(SCI_STYLESETFORE, 11, 0x808080);
  view.Call(SCI_STYLESETFORE, 13, 0);
}

void SetAssemblerStyles(const View& view, const std::vector<StyleFont>& styles) {
  // The assembler lexer numbers its styles its own way; they take the colours of the nearest language style.
  const struct {
    int asmStyle, kovaStyle;
  } mapping[] = {{1, 1}, {2, 2}, {3, 4}, {4, 6}, {6, 3}, {12, 4}, {7, 3}, {8, 17}, {9, 14}, {10, 13}, {14, 3}};
  for (const auto [asmStyle, kovaStyle] : mapping) {
    if (const StyleFont* font = FindStyle(styles, kovaStyle)) SetStyle(view, asmStyle, *font);
  }
}

void SetMargins(const View& view, const EngineOptions& options) {
  view.Call(SCI_SETMARGINTYPEN, 0, SC_MARGIN_NUMBER);
  view.Call(SCI_SETMARGINSENSITIVEN, 0, 1);
  view.Call(SCI_SETMARGINWIDTHN, 0, options.lineNumbers ? options.lineNumbersWidth : 0);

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
  view.Call(SCI_SETMARGINWIDTHN, 2, options.margin ? options.marginWidth : 0);
  if (options.foldingSymbol >= 1 && options.foldingSymbol <= 4) {
    const auto& symbols = kFolderSymbols[options.foldingSymbol - 1];
    for (size_t i = 0; i < symbols.size(); ++i) view.Call(SCI_MARKERDEFINE, kFolderMarkers[i], symbols[i]);
  }
  view.Call(SCI_SETFOLDFLAGS, SC_FOLDFLAG_LINEAFTER_CONTRACTED);
}

}  // namespace

int SetUpLexer(HWND window, std::string_view path) {
  const View view(window);
  if (!view) return -1;
  const EngineOptions options = Options();
  switch (LexerFor(path)) {
    case LexerKind::Kova:
      // The container lexer: the view asks for styles with SCN_STYLENEEDED.
      view.Call(SCI_SETILEXER, 0, 0);
      if (options.syntaxHighlighting) State().foldingEnabled = options.foldingLevel != 0;
      break;
    case LexerKind::Assembler:
      SetAssemblerLexer(view);
      break;
    case LexerKind::None:
      // A view whose file was saved away from assembly must lose that lexer.
      view.Call(SCI_SETILEXER, 0, 0);
      break;
  }
  view.Call(SCI_SETWORDCHARS, 0, kWordCharacters);
  return 0;
}

int ApplyEditorSettings(HWND window, std::string_view path) {
  const View view(window);
  if (!view) return -1;
  const EngineOptions options = Options();
  const std::vector<StyleFont>& styles = options.styles.empty() ? DefaultStyles() : options.styles;

  // Positions are bytes of the system's code page everywhere in the editor.
  view.Call(SCI_SETCODEPAGE, 0);
  SetStylesFrom(view, styles, {STYLE_DEFAULT});
  view.Call(SCI_STYLECLEARALL);
  SetStylesFrom(view, styles, {STYLE_LINENUMBER});
  const LexerKind lexer = LexerFor(path);
  if (lexer == LexerKind::Kova && options.syntaxHighlighting)
    SetStylesFrom(view, styles, {17, 1, 3, 13, 14, 2, 6, 4, 16});
  if (lexer == LexerKind::Assembler) SetAssemblerStyles(view, styles);
  SetUpLexer(window, path);

  view.Call(SCI_SETCARETLINEVISIBLE, options.showCaretLine);
  view.Call(SCI_SETCARETLINEBACK, 0xE8FFFF);
  view.Call(SCI_SETUSETABS, options.useTabs);
  view.Call(SCI_SETTABWIDTH, options.tabSize);
  // Auto-indentation reads the step back and needs it positive.
  view.Call(SCI_SETINDENT, options.indentSize >= 1 ? options.indentSize : std::max(options.tabSize, 1));
  view.Call(SCI_SETINDENTATIONGUIDES, options.indentGuides ? SC_IV_LOOKBOTH : SC_IV_NONE);
  view.Call(SCI_SETEDGEMODE, options.edgeColumn ? EDGE_LINE : EDGE_NONE);
  view.Call(SCI_SETEDGECOLUMN, options.edgeWidth);
  view.Call(SCI_SETVIEWWS, options.whiteSpace ? SCWS_VISIBLEALWAYS : SCWS_INVISIBLE);
  view.Call(SCI_SETVIEWEOL, options.endOfLine);
  view.Call(SCI_SETZOOM, options.magnification);
  SetMargins(view, options);
  view.Call(SCI_USEPOPUP, SC_POPUP_NEVER);
  return 0;
}

}  // namespace quade::engine
