' Stores through SBYTEAT to LONGDOUBLEAT with offsets and indexes, converting the value to the stored type.
CONSOLE
DECLARE FUNCTION Entry ()
FUNCTION Entry ()
  GIANT g[3]
  DOUBLE d[2]
  LONGDOUBLE l[2]
  UBYTE b[4]
  g[2] = 77
  p = &g[0]
  i = 2
  PRINT GIANTAT(p, [i]); GIANTAT(p + 8, [i - 1])
  GIANTAT(p, [1]) = 5
  PRINT g[1]
  q = &d[0]
  DOUBLEAT(q, 8) = 3
  PRINT SLONG(d[1])
  r = &l[0]
  LONGDOUBLEAT(r, [i - 1]) = 4
  PRINT SLONG(l[1])
  s = &b[0]
  UBYTEAT(s + 1, i + 1) = 9
  PRINT b[4]
  SLONGAT(s) = 2.75#
  PRINT b[0]
END FUNCTION
