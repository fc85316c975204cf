' Elements of arrays of one and more dimensions, read in expressions.
' also with: -bc
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  DIM a&[9]
  DIM m#[2, 3]
  DIM s$[3]
  DIM g$$[1]
  a&[0] = 3
  a&[9] = 40
  m#[1, 2] = 1.5
  m#[2, 3] = -2
  s$[2] = "two"
  g$$[1] = 5000000000
  i = 2
  PRINT a&[0] + a&[9] * 2
  PRINT a&[i - 2] * a&[i + 7]
  PRINT GIANT(m#[1, i] * 4 + m#[i, 3])
  PRINT s$[i] + s$[0] + s$[1 + 1]
  PRINT g$$[1] + g$$[i - 1]
  PRINT a&[a&[0] - 3] + a&[5]
  REDIM a&[12]
  PRINT a&[9] + a&[12]
END FUNCTION
