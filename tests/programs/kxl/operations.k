' Drives, renaming, deleting and copying files with the extended library, and the errors of each refusal.
' also with: -go
CONSOLE
IMPORT "kxl"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  STRING drives$[], typeNames$[], lines$[]
  SLONG types[]
  count = 99
  PRINT KstGetDrives(@count, @drives$[], @types[], @typeNames$[]); count > 0; UBOUND(drives$[]) = count - 1; UBOUND(types[]) = count - 1
  FOR i = 0 TO count - 1
    IF drives$[i] = "C:\\" THEN PRINT drives$[i]; types[i]; " "; typeNames$[i]
  NEXT i
  PRINT KstSaveString("a.txt", "first"); KstSaveString("b.txt", "second")
  ' A new name that differs only in case names the same file, whose name it changes (Wine keeps the old case)
  PRINT KstRenameFile("a.txt", "A.TXT"); ERROR(-1); KstFileExists("a.txt")
  PRINT KstRenameFile(" A.TXT ", "A.TXT"); KstRenameFile("A.TXT", "b.txt"); ERROR(-1)
  PRINT KstRenameFile("none.txt", "c.txt"); ERROR(-1); KstRenameFile("", "c.txt"); ERROR(-1); KstRenameFile("a.txt", " "); ERROR(-1)
  PRINT KstCopyFile("a.txt", "b.txt"); KstLoadString("b.txt", @t$); " "; t$
  PRINT KstCopyFile("", "b.txt"); ERROR(-1); KstCopyFile("a.txt", ""); ERROR(-1)
  ' Empty texts leave a file alone; a folder is no file to load
  PRINT KstSaveString("b.txt", ""); KstLoadString("b.txt", @t$); " "; t$; KstLoadStringArray("C:\\windows", @lines$[]); ERROR(-1); UBOUND(lines$[])
  DIM lines$[0]
  PRINT KstSaveStringArray("", @lines$[]); KstSaveStringArray("b.txt", @lines$[]); KstLoadString("b.txt", @t$); LEN(t$); KstLoadStringArray("b.txt", @lines$[]); UBOUND(lines$[])
  PRINT KstDeleteFile(""); ERROR(-1); KstDeleteFile("none.txt"); ERROR(-1); KstDeleteFile("a.txt"); KstFileExists("a.txt")
END FUNCTION
