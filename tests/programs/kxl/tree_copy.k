' A tree copy of the extended library goes on past conflicts, copies what it can, and reports the conflict.
' also with: -go
CONSOLE
IMPORT "kxl"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  PRINT KstMakeDirectory("from"); KstMakeDirectory("from\\x"); KstMakeDirectory("from\\deep"); KstMakeDirectory("from\\deep\\y")
  PRINT KstSaveString("from\\y", "file y"); KstSaveString("from\\z.txt", "z"); KstSaveString("from\\deep\\w.txt", "w")
  PRINT KstMakeDirectory("to"); KstSaveString("to\\x", "file x"); KstMakeDirectory("to\\y"); KstMakeDirectory("to\\deep"); KstSaveString("to\\deep\\y", "file")
  PRINT KstCopyDirectory("from", "to"); ERROR(-1)
  PRINT KstLoadString("to\\z.txt", @t$); " "; t$; KstLoadString("to\\deep\\w.txt", @t$); " "; t$; KstLoadString("to\\x", @t$); " "; t$
  PRINT KstCopyDirectory("from\\", "to\\deep\\"); KstLoadString("to\\deep\\y", @t$); " "; t$; KstFileExists("to\\deep\\deep\\w.txt")
END FUNCTION
