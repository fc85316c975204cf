// A DLL that we did not write, made usable through its module-definition file alone: expscan writes the file,
// lib makes the import library from it, and a program linked against that library runs.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/harness/scratch.h"

namespace {

std::string InstallProgram(const char* name) { return '"' + test::InstallPath(std::string("bin\\") + name) + '"'; }

TEST(ImportLibrary, FromExpscanThroughLibToARunningProgram) {
  char system[MAX_PATH];
  ASSERT_GT(GetSystemDirectoryA(system, sizeof system), 0u);
  const test::Scratch scratch;

  const test::Outcome scanned = scratch.Run(InstallProgram("expscan.exe") + " \"" + system + "\\comdlg32.dll\"");
  ASSERT_EQ(scanned.exitCode, 0u) << scanned.output;
  EXPECT_NE(scratch.Read("comdlg32.def").find("\tCommDlgExtendedError @"), std::string::npos);

  const test::Outcome librarian = scratch.Run(InstallProgram("lib.exe") + " /DEF:comdlg32.def");
  ASSERT_EQ(librarian.exitCode, 0u) << librarian.output;
  ASSERT_TRUE(scratch.Has("comdlg32.lib"));

  // With no dialog shown there is no dialog error, so the program ends with 0 + 42.
  scratch.Write("probe.asm",
                ".code\r\n_main:\r\n  call _CommDlgExtendedError@0\r\n  add eax,42\r\n  push eax\r\n"
                "  call _ExitProcess@4\r\n");
  const test::Outcome assembled = scratch.Run(InstallProgram("GoAsm.exe") + " /ni probe.asm");
  ASSERT_EQ(assembled.exitCode, 0u) << assembled.output;
  const test::Outcome linked = scratch.Run(InstallProgram("link.exe") +
                                           " /subsystem:console /entry:main /out:probe.exe probe.obj comdlg32.lib"
                                           " kernel32.lib");
  ASSERT_EQ(linked.exitCode, 0u) << linked.output;
  EXPECT_EQ(scratch.Run("probe.exe").exitCode, 42u);

  // Exports forwarded by ordinal alone, as kernel32 has them, leave the file readable.
  ASSERT_EQ(scratch.Run(InstallProgram("expscan.exe") + " \"" + system + "\\kernel32.dll\"").exitCode, 0u);
  const test::Outcome kernel = scratch.Run(InstallProgram("lib.exe") + " /DEF:kernel32.def");
  EXPECT_EQ(kernel.exitCode, 0u) << kernel.output;

  // A library that names no export of the DLL cannot stand in for it.
  scratch.Write("empty.def", "LIBRARY comdlg32.dll\r\n\r\nEXPORTS\r\n");
  ASSERT_EQ(scratch.Run(InstallProgram("lib.exe") + " /DEF:empty.def /OUT:comdlg32.lib").exitCode, 0u);
  EXPECT_NE(scratch
                .Run(InstallProgram("link.exe") +
                     " /subsystem:console /entry:main /out:probe2.exe probe.obj comdlg32.lib kernel32.lib")
                .exitCode,
            0u);
}

}  // namespace
