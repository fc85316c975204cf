' Number texts beyond DOUBLE, read back from a file: the reader reports them as failed with the type DOUBLE, the
' conversion gives infinity or zero, and neither ends the program.
CONSOLE
IMPORT "kst"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  GIANT value
  f = OPEN ("numbers.txt", 3)
  PRINT [f], "1e309"
  PRINT [f], "2e308"
  PRINT [f], "-1e400"
  PRINT [f], "1e-400"
  PRINT [f], "12.5"
  CLOSE (f)
  f = OPEN ("numbers.txt", 0)
  FOR i = 1 TO 5
    t$ = INFILE$ (f)
    r = KstStringToNumber (t$, 0, @after, @kind, @value)
    d# = DOUBLE(t$)
    PRINT t$; r; kind; after; d# > 1e308; d# < -1e308; d# = 0
  NEXT i
  CLOSE (f)
END FUNCTION
