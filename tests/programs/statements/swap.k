' SWAP exchanges numbers of every width and strings; ATTACH of plain values is SWAP.
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  GIANT g, h
  DOUBLE d, e
  LONGDOUBLE p, q
  a = 1 : b = 2
  SWAP a, b
  PRINT a; b
  g = 12345678901 : h = -1
  SWAP g, h
  PRINT g; h
  d = 1.25 : e = 3
  SWAP d, e
  PRINT SLONG(d * 100); SLONG(e * 100)
  p = 7 : q = 8
  SWAP p, q
  PRINT SLONG(p); SLONG(q)
  s$ = "left" : t$ = "right"
  SWAP s$, t$
  PRINT s$; " "; t$
  ATTACH a TO b
  PRINT a; b
END FUNCTION
