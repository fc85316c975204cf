' SWAP exchanges numbers of every width, strings, composites and their components; ATTACH of plain values is SWAP.
CONSOLE
TYPE POINT
  SLONG .x
  DOUBLE .d
END TYPE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  GIANT g, h
  DOUBLE d, e
  LONGDOUBLE p, q
  POINT r, t, points[2]
  SLONG k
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
  r.x = 1 : t.x = 2 : r.d = 5 : t.d = 6
  SWAP r, t
  PRINT r.x; t.x; SLONG(r.d); SLONG(t.d)
  SWAP r.x, t.x
  PRINT r.x; t.x
  points[1].x = 9
  SWAP r, points[1]
  PRINT r.x; points[1].x
  k = 3
  SWAP k, r.x
  PRINT k; r.x
END FUNCTION
