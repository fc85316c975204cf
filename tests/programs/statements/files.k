' WRITE and READ move the bytes of variables, strings, whole arrays, composites and components through a
' numbered file; what the file does not hold any more leaves a variable as it was. PRINT writes lines to files.
CONSOLE
TYPE RECORD
  SLONG .id
  STRING * 6 .name
  DOUBLE .score
END TYPE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  SLONG a[], b[]
  GIANT g
  DOUBLE d
  UBYTE small
  RECORD r, back
  f = OPEN ("files.bin", 4)
  g = 12345678901
  d = 2.5
  small = 200
  s$ = "kova"
  DIM a[2]
  a[0] = 7 : a[1] = 8 : a[2] = 9
  r.id = 31 : r.score = 1.5
  WRITE [f], g, d, small, s$, a[], r, r.id
  CLOSE (f)

  g = 0 : d = 0 : small = 0 : s$ = SPACE$(4)
  DIM b[2]
  f = OPEN ("files.bin", 0)
  READ [f], g, d, small, s$, b[], back, back.id
  PRINT g; SLONG(d * 2); small; " "; s$; b[0] + b[1] + b[2]
  PRINT back.id; SLONG(back.score * 2)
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
