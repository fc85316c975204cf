' The console opened as a file: each CLOSE undoes one OPEN of "CON:", so output goes on after a program or a
' library function has opened and closed it; closing it more often than it was opened ends PRINT's output.
' also with: -go
CONSOLE
IMPORT "kxl"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  STRING lines$[]
  f = OPEN ("CON:", 1)
  g = OPEN ("CON:", 1)
  PRINT [f], "as a file"; f; g
  PRINT CLOSE (g); CLOSE (f)
  PRINT "after closing"
  DIM lines$[1]
  lines$[0] = "saved" : lines$[1] = "lines"
  PRINT KstSaveString("CON:", "saved text" + CHR$(10))
  PRINT KstSaveStringArray("CON:", @lines$[])
  PRINT KstFileExists("CON:")
  PRINT "after the library"
  CLOSE (-1)
  PRINT "after closing all"
  CLOSE (1)
  PRINT "not shown"
  f = OPEN ("CON:", 1)
  PRINT "open again"; f
END FUNCTION
