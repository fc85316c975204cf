' Stores into array elements of every kind and into the bytes of a string, INC and DEC of elements, SWAP of
' elements and whole arrays, and ATTACH of an array to an empty one.
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  SLONG n[3]
  UBYTE bytes[2]
  DOUBLE d[1]
  GIANT g[1]
  STRING s$[1]
  SLONG other[], empty[]
  n[0] = 5 : n[3] = 6
  PRINT n[0] + n[3]
  bytes[1] = 255
  INC bytes[1]
  INC bytes[0]
  PRINT bytes[0]; bytes[1]; bytes[2]
  d[1] = 3
  d[0] = d[1] / 2
  PRINT SLONG(d[0] * 10)
  g[1] = 4294967296
  DEC g[1]
  PRINT g[1]
  s$[0] = "first"
  s$[1] = s$[0] + "!"
  s$[0] = "again"
  PRINT s$[0]; " "; s$[1]
  SWAP s$[0], s$[1]
  PRINT s$[0]; " "; s$[1]
  SWAP n[0], n[3]
  PRINT n[0]; n[3]
  SWAP d[0], d[1]
  PRINT SLONG(d[0] * 10); SLONG(d[1] * 10)
  DIM other[1]
  other[1] = 42
  SWAP n[], other[]
  PRINT n[1]; other[3]
  ATTACH n[] TO empty[]
  PRINT empty[1]
  REDIM empty[3]
  empty[3] = 1
  PRINT empty[1] + empty[3]
  text$ = "abc"
  text${1} = 'X'
  k = 2
  text${k} = 100
  PRINT text$
END FUNCTION
