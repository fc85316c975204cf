' Files, paths and sorting of the extended library.
' also with: -go
CONSOLE
IMPORT "kxl"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  STRING lines$[]
  SLONG values[], none[]
  DIM lines$[2]
  lines$[0] = "first"
  lines$[2] = "third"
  PRINT KstSaveStringArray("lines.txt", @lines$[]); KstSaveStringArrayCRLF("crlf.txt", @lines$[])
  PRINT KstLoadString("lines.txt", @all$); LEN(all$)
  PRINT KstLoadString("crlf.txt", @all$); LEN(all$)
  PRINT KstLoadString("none.txt", @all$); LEN(all$); ERROR(-1)
  PRINT KstFileExists("lines.txt"); KstFileExists("none.txt")
  KstDecomposePathname ("C:/work/notes.txt", @dir$, @parent$, @file$, @base$, @ext$)
  PRINT dir$; " "; parent$; " "; base$; " "; ext$
  DIM values[4]
  values[0] = 5 : values[1] = -2 : values[2] = 9 : values[3] = 0 : values[4] = 5
  PRINT KstQuickSort(@values[], @none[], 0, 4, 0)
  PRINT values[0]; values[1]; values[2]; values[3]; values[4]
  PRINT KstQuickSort(@values[], @none[], 0, 4, 1)
  PRINT values[0]; values[1]; values[2]; values[3]; values[4]
END FUNCTION
