' Intrinsics that no other program reaches: STUFF$, the prefixed number texts, SIGNED$, TAB, SHELL and ERROR$.
' also with: -go
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  GIANT g
  ULONG u

  ' STUFF$ overwrites in place and never changes the length.
  a$ = "abcdef"
  PRINT STUFF$(a$, "XY", 5, 10); " "; STUFF$(a$, "XYZ", 5, 10); " "; STUFF$(a$, "XY", 2, 1); " "; a$
  PRINT STUFF$("abc", "X", 9, 1); " "; STUFF$("abc", "XYZ", 1); " "; STUFF$(a$ + "gh", "Q", 7, 1); " "; a$
  PRINT "["; STUFF$("", "XY", 1, 2); "] ["; STUFF$("abc", "", 2, 1); "]"

  ' The prefixed forms, 32 bits and GIANT.
  PRINT HEXX$(0, 0); " "; HEXX$(255, 4); " "; HEXX$(-1, 0); " "; HEXX$(255, 12)
  PRINT OCTO$(8, 0); " "; OCTO$(7, 3); " "; OCTO$(-1, 0)
  PRINT BINB$(5, 0); " "; BINB$(5, 8); " "; BINB$(0, 0)
  g = GIANT(65536) * 65536
  PRINT HEXX$(g, 0); " "; HEXX$(g, 20); " "; BINB$(g, 0)
  g = GIANT(-1)
  PRINT OCTO$(g, 0)

  ' SIGNED$ always writes a sign.
  u = 0xFFFFFFFF
  g = GIANT(65536) * 65536
  PRINT SIGNED$(5); " "; SIGNED$(-5); " "; SIGNED$(0); " "; SIGNED$(u); " "; SIGNED$(g); " "; SIGNED$(0.5#)

  ' TAB pads to column n - 1 and never moves left; a comma pads to an even length.
  PRINT "ab"; TAB(5); "|"
  PRINT "abcdefg"; TAB(5); "|"
  PRINT TAB(3); "|"
  PRINT TAB(0); "|"; TAB(1); "|"
  PRINT "abc", "|"
  PRINT "abcd", "|"

  ' SHELL waits for the exit code (-1 when the command cannot start); with ":" it gives the process id.
  PRINT SHELL("cmd /c exit 3"); SHELL("  -cmd /c exit 4  "); SHELL(""); SHELL(":"); SHELL("no_such_program_kova_1")
  pid = SHELL(":cmd /c exit 0")
  IF pid THEN PRINT "started" ELSE PRINT "not started"

  ' ERROR$ names an object, a nature, both or neither.
  PRINT ERROR$(0); "|"; ERROR$(0x0339); "|"; ERROR$(0x0300); "|"; ERROR$(0x0039); "|"; ERROR$(0x3200); "|"; ERROR$(0x1803)
END FUNCTION
