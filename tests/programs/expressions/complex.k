' Complex numbers: arithmetic and equality, as arguments and results of functions.
' also with: -go
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION DOUBLE Re (DCOMPLEX z)
DECLARE FUNCTION DCOMPLEX Sq (DCOMPLEX z)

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
  e.R = 1
  e.I = -1
  PRINT GIANT(Re(d + e) * 10) + GIANT(Re(d * e) + Re(e - d)) * 1000
  e = Sq(d + e) + Sq(d)
  PRINT GIANT(e.R) + GIANT(e.I) * 1000
  PRINT (Sq(d) = Sq(d)) * 10 + (Sq(d) = d)
END FUNCTION

FUNCTION DOUBLE Re (DCOMPLEX z)
  RETURN z.R
END FUNCTION

FUNCTION DCOMPLEX Sq (DCOMPLEX z)
  DCOMPLEX r
  r = z * z
  RETURN r
END FUNCTION
