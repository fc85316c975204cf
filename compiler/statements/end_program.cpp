// END PROGRAM writes what belongs to no function: the shutdown routine, the shared composites' initialiser, the
// system's entry point, the limits of the external data, the string literals and the DATA table. Then it reports
// what the program uses but never defines, and writes the build files and the export files.

#include <set>

#include "base/ascii.h"
#include "compiler/emit/storage.h"
#include "compiler/frontend/export_files.h"
#include "compiler/frontend/report.h"
#include "compiler/statements/build_files.h"
#include "compiler/statements/statement.h"

namespace kova {
namespace {

// Closes the generated assembly with the pieces that exist once per program. CompileEndProgram
// runs the writers in a fixed order on one Compilation: code first, then the section limits, the
// literals and the DATA table that points at them, and last the reports and build files. Some
// pieces are reached by label from code written elsewhere: the entry function's exit calls the
// shutdown routine, and its one-time initialiser calls the composite routine and clears the memory
// between the section limits. These labels carry c.progLabel, so both sides must build them alike.
bool IsProgramWideScope(Scope scope) { return scope == Scope::Static || scope == Scope::Shared; }

void WriteShutdownRoutine(Compilation& c) {
  c.out.EmitLabel("end_program.", c.progLabel);
  c.out.EmitAsm("\tenter 128,0\t\t;;; i128");
  std::set<std::string_view> freed;
  // 0 is the number c.funcNumber holds outside functions, so the walk starts at 1.
  for (int function = 1; function < c.functions.size(); ++function) {
    for (const Symbol* symbol : c.symbols.OfFunction(function)) {
      if (!IsProgramWideScope(symbol->token.scope()) || !symbol->IsAllocated()) continue;
      const bool needsFreeing = symbol->token.kind() == TokenKind::Array ||
                                (symbol->token.kind() == TokenKind::Variable && symbol->type == Type::String);
      // A SHARED variable that several functions declare has one place, which is freed once.
      if (needsFreeing && freed.insert(symbol->m_addr).second) FreeVariable(c, *symbol);
    }
  }
  if (!c.options.library) {
    if (c.options.goLink) {
      c.out.Code(Ins::Call, std::string_view("KrtTerminate"), Tag::Verbatim("   ;;; i131a -golink decoration"));
    } else {
      c.out.Code(Ins::Call, std::string_view("_KrtTerminate@0"), Tag::Verbatim("   ;;; i131b"));
    }
  }
  c.out.EmitAsm("\tleave\t\t\t;;; i132");
  c.out.Code(Ins::Ret, "i134");
  c.out.EmitAsm(';');
}

// The one-time initialiser calls this label unconditionally, so without shared composites the
// routine is still written, as a bare ret.
void WriteSharedCompositeInitializer(Compilation& c) {
  c.out.EmitLabel("InitSharedComposites.", c.progLabel);
  const CompositeBlock& block = c.sharedComposites;
  if (!block.parts.empty()) {
    c.out.EmitAsm("\tenter 128,0\t\t;;; i135");
    c.out.Code(Ins::Mov, Reg::Esi, block.size, "i138");
    c.out.Call("%____calloc", "i139a");
    // The block's address is read from esi, which also carried the size in. Esi then stays the
    // base for the lea lines below.
    c.out.Code(Ins::Mov, Reg::Eax, Reg::Esi, "i139b");
    c.out.Store(PlaceOf(c.symbols[block.pointer], Type::KLong), Reg::Eax);
    // Esi is left out because it holds the base. Five registers mean groups of five: 7 parts take
    // one round for parts 0 to 4 and one for 5 and 6. Ebx and edi are overwritten unsaved; the
    // entry function has pushed them before it gets here.
    constexpr Reg kRegisters[] = {Reg::Eax, Reg::Ebx, Reg::Ecx, Reg::Edx, Reg::Edi};
    constexpr const char* kTags[] = {"i140", "i140a", "i140b", "i140c", "i140d"};
    for (size_t start = 0; start < block.parts.size(); start += 5) {
      const size_t end = std::min(start + 5, block.parts.size());
      for (size_t i = start; i < end; ++i) {
        c.out.Code(Ins::Lea, kRegisters[i - start], At(Reg::Esi, block.parts[i].offset), Tag(kTags[i - start]));
      }
      for (size_t i = start; i < end; ++i) {
        c.out.Store(PlaceOf(c.symbols[block.parts[i].variable], Type::KLong), kRegisters[i - start]);
      }
    }
    c.out.Code(Ins::Mov, Reg::Esp, Reg::Ebp, "i141");
    c.out.Code(Ins::Pop, Reg::Ebp, "i142");
  }
  c.out.Code(Ins::Ret, "i143");
}

void WriteBanner(Compilation& c, std::string_view name) {
  c.out.EmitAsm(';');
  c.out.EmitAsm(".code");
  c.out.EmitAsm("; ########################");
  c.out.EmitAsm("; #####  ", name, " ()  #####");
  c.out.EmitAsm("; ########################");
}

void WriteWinMain(Compilation& c) {
  WriteBanner(c, "WinMain");
  c.out.EmitAsm("align 8");
  if (c.options.goLink) c.out.EmitAsm("WinMain:                     ; golink label");
  c.out.EmitAsm("_main:\t\t\t\t\t\t\t\t\t\t\t\t; C entry label");
  c.out.EmitAsm("_WinMain:\t\t\t\t\t\t\t\t\t\t; Windows entry label");
  c.out.EmitAsm("_WinMain@16:\t\t\t\t\t\t\t\t\t; Windows entry label");
  c.out.EmitAsm("\tenter 0,0");
  c.out.EmitAsm("\tpush addr %_StartApplication");
  c.out.EmitAsm(c.options.goLink ? "\tcall Kyt                  ; golink decoration for proc" : "\tcall _Kyt@4");
  c.out.EmitAsm(c.options.goLink ? "\tcall KrtTerminate         ; golink decoration for proc"
                                 : "\tcall _KrtTerminate@0");
  c.out.EmitAsm("\tleave");
  c.out.EmitAsm("\tret");
  c.out.EmitAsm(';');
}

// Returns 1 without looking at the reason for the call. The ret 12 drops the three 4-byte
// arguments, as stdcall asks of the callee.
void WriteDllMain(Compilation& c) {
  WriteBanner(c, "DllMain");
  c.out.EmitAsm("align 8");
  if (c.options.goLink) c.out.EmitAsm("DllMain:                     ; golink label");
  c.out.EmitAsm("_DllMain@12:");
  c.out.EmitAsm("\tmov eax,1     \t\t\t\t\t\t\t; success");
  c.out.EmitAsm("\tret 12");
  c.out.EmitAsm(';');
}

// The run-time's own library module starts its heap and its tables when it is attached.
void WriteRunTimeDllMain(Compilation& c) {
  // The three pushes stand for DllMain's arguments, last one first, so the 1 lands at [ebp+12],
  // where the dispatch code reads the reason. That code drops them with ret 12, so no stack
  // clean-up follows the call.
  constexpr std::string_view kLines[] = {
      ";",
      "; The loader attaches the run-time before any program code runs. The first attach of a process starts",
      "; the heap and the module's tables; every attach of a thread sets the FPU's exception mask and precision.",
      "; A program that loads the run-time in its own way calls %_KrtKstInitialize, which acts as an attach.",
      ";",
      "align 8",
      "%_KrtKstInitialize:",
      "\tpush 0",
      "\tpush 1\t\t\t\t\t\t\t\t; simulate DLL_PROCESS_ATTACH",
      "\tpush 0",
      "\tcall noDllMain",
      "\tret",
      ";"};
  // The reason is decoded by counting down: 0 leaves at the first jz, 1 at the second, and so on.
  // A first process attach falls through into thread_attach, so the starting thread gets its FPU
  // set up too; a repeated one jumps to D.1 and skips that. The mask 0xFFFFFFE3 clears bits 2, 3
  // and 4 of the control word, the zero-divide, overflow and underflow masks, and keeps the 64-bit
  // precision that finit chose.
  constexpr std::string_view kDispatch[] = {
      "noDllMain:",
      "\tenter 0,0",
      "\tmov eax,[ebp+12] \t\t\t\t; fdwReason",
      "\tor eax,eax",
      "\tjz > process_detach",
      "\tdec eax",
      "\tjz > process_attach",
      "\tdec eax",
      "\tjz > thread_attach",
      "\tdec eax",
      "\tjz > thread_detach",
      "\txor eax,eax     \t\t\t\t; error - illegal argument",
      "\tjmp exit_DllMain",
      "process_attach:",
      "\tcmp d[%initialized],0\t\t; is it already done?",
      "\tjne > D.1",
      "\tcall initialize  \t\t\t\t; initialize memory allocation",
      "\tcall _Kst@0     \t\t\t\t; initialize kst arrays, and also Kio()",
      "thread_attach:\t\t\t\t\t\t; initialize FPU, set precision to 64-bit",
      "\tfinit\t\t\t\t\t\t\t\t\t\t; unmask divide-by-zero, overflow, and underflow FPU exceptions",
      "\tsub esp,4",
      "\tfstcw W[esp]",
      "\tand D[esp],0xFFFFFFE3",
      "\tfldcw W[esp]",
      "\tadd esp,4",
      "D.1:",
      "\tmov eax,1     \t\t\t\t\t; success",
      "process_detach:",
      "thread_detach:",
      "exit_DllMain:",
      "\tleave",
      "\tret 12",
      ";"};
  WriteBanner(c, "DllMain");
  for (const std::string_view line : kLines) c.out.EmitAsm(line);
  // With noDllMain only the system's label is dropped. The label noDllMain in kDispatch stays, so
  // %_KrtKstInitialize can still call the code.
  if (!c.options.noDllMain) c.out.EmitAsm(c.options.goLink ? "DllMain:                ; golink lable" : "_DllMain@12:");
  for (const std::string_view line : kDispatch) c.out.EmitAsm(line);
}

// The name kst is tested before noDllMain, so the run-time's module keeps its attach code even
// under that option.
void WriteSystemEntry(Compilation& c) {
  if (!c.options.library) {
    if (!c.options.noWinMain) WriteWinMain(c);
  } else if (base::EqualsIgnoringCase(c.progName, "kst")) {
    WriteRunTimeDllMain(c);
  } else if (!c.options.noDllMain) {
    WriteDllMain(c);
  }
}

// The linker orders sections of one base name by the text after the $, so aaaaa sorts ahead of
// zzzzz and the program's other such sections fall between. The one-time initialiser clears from
// the first label to the second; a suffix that sorted outside them would be missed.
void WriteExternalDataLimits(Compilation& c) {
  c.out.EmitAsm(";;;  *****  DEFINE '.bss' SECTION LIMITS  *****");
  c.out.EmitAsm(';');
  c.out.EmitAsm("align 8");
  c.out.EmitAsm("data section '", c.progLabel, "$aaaaa'");
  c.out.EmitAsm("%_begin_external_data_", c.progLabel, " dd ?");
  c.out.EmitAsm(';');
  c.out.EmitAsm("align 8");
  c.out.EmitAsm("data section '", c.progLabel, "$zzzzz'");
  c.out.EmitAsm("%_end_external_data_", c.progLabel, " dd ?");
  c.out.EmitAsm(';');
  c.out.EmitAsm(';');
}

bool IsStringLiteral(const Symbol& symbol) {
  return symbol.token.kind() == TokenKind::Literal && symbol.type == Type::String && symbol.name.size() >= 2;
}

// Symbol 4660 in program prog gives @_string.1234.prog. The literals and the DATA table both take
// the name from here, which keeps definitions and references equal.
std::string LiteralLabel(const Compilation& c, size_t index) {
  return Text("@_string.", Hex(index, 4), '.', c.progLabel);
}

void WriteLiterals(Compilation& c) {
  c.out.EmitAsm(";;;  *****  DEFINE LITERAL STRINGS  *****");
  c.out.EmitAsm(".const");
  c.out.EmitAsm("align 8");
  const auto& symbols = c.symbols.all();
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (IsStringLiteral(symbols[i])) c.out.EmitStringData(LiteralLabel(c, i), Unquoted(symbols[i].name));
  }
  // The code that loads an imported library joins this prefix to the library's name to find its
  // start entry. It is written whether or not the program imports one.
  c.out.EmitStringData(Text("@_string.StartLibrary.", c.progLabel), "%_StartLibrary_");
}

// An item takes the label of the first literal of the same text.
void WriteDataTable(Compilation& c) {
  if (c.readsData && c.dataItems.empty() && !c.options.consoleOff) {
    c.PrintLine("***** READ/DATA statement error *****");
    c.PrintLine("Program contains READ statement without any DATA statements");
  }
  if (c.dataItems.empty()) return;
  const auto& symbols = c.symbols.all();
  // try_emplace keeps the first index: the same text at symbols 12 and 40 maps to 12. The keys are
  // views, so the symbol table must not change while the map is in use.
  std::unordered_map<std::string_view, size_t> firstOfText;
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (IsStringLiteral(symbols[i])) firstOfText.try_emplace(Unquoted(symbols[i].name), i);
  }
  c.out.EmitAsm(';');
  c.out.EmitAsm(";;;  *****  DEFINE DATA TABLE  *****");
  c.out.EmitAsm(';');
  c.out.EmitAsm(".const");
  c.out.EmitAsm("align 4");
  c.out.EmitAsm("%_data_table");
  for (const Token item : c.dataItems) {
    if (item == SymbolTable::kEmptyString) {
      c.out.EmitAsm("dd 0");
    } else {
      // The at call throws when no string literal has the item's text, so the item must already be
      // among the symbols as one.
      c.out.EmitAsm("dd ", LiteralLabel(c, firstOfText.at(Unquoted(c.symbols[item].name))));
    }
  }
  c.out.EmitAsm(';');
  c.out.EmitAsm(".const");
  c.out.EmitAsm("align 4");
  // This is the number of items, one more than the last index counted from 0: three items give 3.
  c.out.EmitAsm("%_max_read_data_index dd ", c.dataItems.size());
  c.out.EmitAsm(';');
  c.out.EmitAsm(".code");
  c.out.EmitAsm("data section 'data$internals'");
  c.out.EmitAsm("align 4");
  c.out.EmitAsm("%_data_index dd ?");
  c.out.EmitAsm(';');
}

// Undefined jump targets and functions are left for the linker to refuse, so they are only reported.
void PatchAsm(Compilation& c) {
  bool headerShown = false;
  const auto report = [&](const std::string& line) {
    if (!headerShown) c.PrintLine("*****  PATCH ERRORS  *****");
    headerShown = true;
    c.PrintLine(line);
  };
  for (const SourceLabel& label : c.labels.all()) {
    const Type type = label.token.type();
    if (label.defined || (type != Type::GoAddr && type != Type::SubAddr)) continue;
    const std::string_view kind = type == Type::GoAddr ? "GOTO" : "GOSUB";
    report(Text("PatchAsm: ", kind, " label <", label.name, "> never defined"));
    Log(c, Text(label.name, ',', kind, " label never defined,0,0"));
  }
  for (int i = 1; i < c.functions.size(); ++i) {
    const Function& function = c.functions[i];
    // A declaration alone is enough to be reported, whether or not the function is called. An
    // External function is expected from elsewhere and passes.
    if (!function.declared || function.linkage == Linkage::External || function.defined) continue;
    report(Text("Function <", function.name, "()> declared but never defined."));
  }
}

}  // namespace

Token CompileEndProgram(Compilation& c) {
  c.out.EmitAsm(";<peep");
  c.statementsBegun = false;
  c.declarationsMade = false;
  if (c.inFunction) c.Fail(Error::WithinFunction);
  if (c.nesting.IsAnythingOpen()) {
    // The nesting is cleared before the failure is raised, so a later END PROGRAM is not refused
    // again for the same open block.
    c.nesting = Nesting();
    c.FailNesting();
  }
  WriteShutdownRoutine(c);
  WriteSharedCompositeInitializer(c);
  WriteSystemEntry(c);
  WriteExternalDataLimits(c);
  c.funcNumber = 0;
  WriteLiterals(c);
  WriteDataTable(c);
  PatchAsm(c);
  WriteBuildFiles(c);
  WriteExportFiles(c, c.exports);
  c.programEnded = true;
  return c.tokens.NextToken();
}

}  // namespace kova
