' File names that hold a dollar sign or accented letters reach the system as they are when kxl lists and copies them,
' and a relative name longer than the old 256-byte buffer still becomes absolute.
' also with: -go
CONSOLE
IMPORT "kxl"
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Show (result, names$[])

FUNCTION Entry ()
  STRING names$[], found$[]
  e$ = CHR$(233)
  PRINT KstMakeDirectory("src"); KstMakeDirectory("dst")
  ' While KXLPROBE is unset, its name stays in the file's name
  PRINT KstSaveString("src\\$KXLPROBE.txt", "dollar"); KstSaveString("src\\" + e$ + "t" + e$ + ".txt", "accent")
  PRINT KstSetEnvironmentVariable("KXLPROBE", "other")
  Show (KstGetFiles("src\\*", @names$[]), @names$[])
  Show (KstFindFiles("src", "*", 0, @found$[]), @found$[])
  PRINT KstCopyDirectory("src", "dst"); KstFileExists("dst\\other.txt")
  Show (KstGetFiles("dst\\*", @names$[]), @names$[])
  PRINT KstLoadString("dst\\" + e$ + "t" + e$ + ".txt", @t$); " "; t$
  PRINT KstRenameFile("dst\\" + e$ + "t" + e$ + ".txt", "dst\\" + e$ + ".txt"); KstFileExists("dst\\" + e$ + ".txt")
  KstDecomposePathname (e$ + "\\" + e$ + "b.x" + e$, @dir$, @parent$, @file$, @base$, @ext$)
  PRINT LEN(dir$); LEN(parent$); LEN(file$); LEN(base$); LEN(ext$)
  long$ = ""
  FOR i = 1 TO 30 : long$ = long$ + "abcdefghi\\" : NEXT i
  KstGetCurrentDirectory (@here$)
  PRINT KstPathToAbsolutePath(long$ + "x.txt", @full$); " "; full$ = here$ + "\\" + long$ + "x.txt"
END FUNCTION

' Prints a result, the upper bound and the elements in ascending order, with the accented letter shown as "e".
FUNCTION Show (result, names$[])
  KLONG none[]
  IF UBOUND(names$[]) > 0 THEN KstQuickSort (@names$[], @none[], 0, UBOUND(names$[]), 0)
  KstStringArrayToString (@names$[], @text$)
  KstTranslateChars (@text$, CHR$(10) + CHR$(233), "|e")
  PRINT result; UBOUND(names$[]); " "; text$
END FUNCTION
