' WRITE and READ move the bytes of variables, strings and whole arrays through a numbered file; what the file
' does not hold any more leaves a variable as it was. PRINT writes lines to a file too.
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  SLONG a[], b[]
  GIANT g
  DOUBLE d
  UBYTE small
  f = OPEN ("files.bin", 4)
  g = 12345678901
  d = 2.5
  small = 200
  s$ = "kova"
  DIM a[2]
  a[0] = 7 : a[1] = 8 : a[2] = 9
  WRITE [f], g, d, small, s$, a[]
  CLOSE (f)

  g = 0 : d = 0 : small = 0 : s$ = SPACE$(4)
  DIM b[2]
  f = OPEN ("files.bin", 0)
  READ [f], g, d, small, s$, b[]
  PRINT g; SLONG(d * 2); small; " "; s$; b[0] + b[1] + b[2]
  n = 77
  READ [f], n
  PRINT n
  CLOSE (f)

  f = OPEN ("files.txt", 3)
  PRINT [f], "line"; 1
  PRINT [f]
  CLOSE (f)
  f = OPEN ("files.txt", 0)
  PRINT LOF (f)
  CLOSE (f)
END FUNCTION
