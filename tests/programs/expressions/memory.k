' Typed reads and writes of memory through addresses, and numbers read from text.
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  DIM a&[3]
  DIM d#[2]
  DIM l##[2]
  a&[0] = 11
  a&[1] = 22
  a&[2] = 33
  d#[1] = 2.5
  l##[2] = 1.5
  p = &a&[0]
  q = &d#[0]
  r = &l##[0]
  i = 2
  PRINT SLONGAT(p) + SLONGAT(p, 4) + SLONGAT(p, [2])
  PRINT GIANT(DOUBLEAT(q, [1]) * 2)
  PRINT UBYTEAT(p, 4) + SSHORTAT(p + 8)
  PRINT GIANT(LONGDOUBLEAT(r, [i]) * 4)
  SLONGAT(p, [1]) = 99
  PRINT a&[1]
  s$ = "42abc"
  PRINT UBYTEAT(&s$) + UBYTEAT(&s$, 1)
  PRINT SLONG(s$) + 1
  PRINT GIANT(DOUBLE("2.5") * 2)
END FUNCTION
