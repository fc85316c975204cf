' Complex numbers: arithmetic and equality.
' also with: -go
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  SCOMPLEX a, b, c
  DCOMPLEX d, e
  a.R = 1.5
  a.I = 2
  b.R = -1
  b.I = 0.5
  c = a + b
  PRINT GIANT(c.R * 100) + GIANT(c.I * 100) * 1000
  c = a * b
  PRINT GIANT(c.R * 100) + GIANT(c.I * 100) * 1000
  c = a - b - b
  PRINT GIANT(c.R * 100) + GIANT(c.I * 100) * 1000
  PRINT a = a
  PRINT a = b
  PRINT a <> b
  d.R = 3
  d.I = 4
  e = d / d
  PRINT GIANT(e.R * 100) + GIANT(e.I * 100) * 1000
  e = (d + d) * d
  PRINT GIANT(e.R) + GIANT(e.I) * 1000
END FUNCTION
