' SWAP of a variable with an element in either order, of two elements of every width, of a string with a string
' element, of nodes of arrays, and ATTACH of a node to an empty array.
' also with: -go
CONSOLE
TYPE NAMED
  STRING * 4 .tag
  SLONG .n
END TYPE
TYPE ROWS
  SSHORT .few[2]
  GIANT .wide[1]
  NAMED .names[1]
END TYPE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  UBYTE bytes[2]
  SSHORT shorts[1]
  GIANT giants[1]
  SINGLE singles[1]
  DOUBLE doubles[1]
  LONGDOUBLE longs[1]
  STRING words$[1]
  SLONG grid[1, 2], table[1, 2], row[]
  NAMED pair[1], one
  SCOMPLEX za, zb
  DCOMPLEX zs[1]
  GIANT g
  DOUBLE d
  LONGDOUBLE q
  SLONG k
  SSHORT h
  UBYTE u
  ROWS ra, rb, rows[1]

  ' A narrow element keeps its width; the variable takes its whole value.
  bytes[0] = 200 : u = 7
  SWAP u, bytes[0]
  PRINT u; bytes[0]; bytes[1]
  shorts[1] = -3 : h = 9
  SWAP shorts[1], h
  PRINT h; shorts[1]; shorts[0]
  g = -5000000000 : giants[1] = 6000000000
  SWAP giants[1], g
  PRINT g; giants[1]; giants[0]
  d = 1.5 : doubles[0] = -2.25
  SWAP d, doubles[0]
  PRINT SLONG(d * 100); SLONG(doubles[0] * 100)
  q = 10 : longs[1] = 0.125
  SWAP longs[1], q
  PRINT SLONG(q * 1000); SLONG(longs[1])

  ' Two elements.
  bytes[1] = 1 : bytes[2] = 255
  SWAP bytes[1], bytes[2]
  PRINT bytes[1]; bytes[2]
  giants[0] = 1 : giants[1] = -7
  SWAP giants[0], giants[1]
  PRINT giants[0]; giants[1]
  singles[0] = 0.5 : singles[1] = 4
  i = 1
  SWAP singles[i - 1], singles[i]
  PRINT SLONG(singles[0] * 10); SLONG(singles[1] * 10)
  longs[0] = 3 : longs[1] = -0.5
  SWAP longs[0], longs[1]
  PRINT SLONG(longs[0] * 10); SLONG(longs[1] * 10)

  ' A string with a string element, and two string elements.
  s$ = "plain" : words$[1] = "element"
  SWAP s$, words$[1]
  PRINT s$; " "; words$[1]
  words$[0] = "zero"
  SWAP words$[0], words$[1]
  PRINT words$[0]; " "; words$[1]

  ' Rows of two-dimensional arrays are nodes.
  grid[0, 2] = 3 : grid[1, 2] = 4 : table[1, 1] = 8
  SWAP grid[0, ], grid[1, ]
  PRINT grid[0, 2]; grid[1, 2]
  SWAP grid[1, ], table[1, ]
  PRINT grid[1, 1]; table[1, 2]
  ATTACH grid[1, ] TO row[]
  PRINT row[1]; UBOUND(row[])

  ' Fixed-length members and whole composites go through memory.
  pair[0].tag = "abcd" : pair[1].tag = "wxyz" : pair[1].n = 5 : one.n = 6
  SWAP pair[0].tag, pair[1].tag
  PRINT pair[0].tag; pair[1].tag
  SWAP one, pair[1]
  PRINT one.n; pair[1].n; " "; one.tag
  k = -3
  SWAP pair[0].n, k
  PRINT pair[0].n; k

  ' The complex types are composites too, and their parts are floating values.
  za.R = 1.5 : za.I = 2 : zb.R = -1 : zb.I = 4
  SWAP za, zb
  PRINT SLONG(za.R * 10); SLONG(za.I); SLONG(zb.R * 10); SLONG(zb.I)
  SWAP za.I, zb.R
  PRINT SLONG(za.I * 10); SLONG(zb.R)
  zs[1].I = 7
  SWAP zs[0], zs[1]
  PRINT SLONG(zs[0].I); SLONG(zs[1].I)

  ' An array member written with empty brackets is all its elements, exchanged at once.
  ra.few[0] = 1 : ra.few[1] = 2 : ra.few[2] = 3 : rb.few[2] = -4
  ra.wide[1] = 5000000000 : rb.wide[0] = 6
  ra.names[1].n = 7 : rb.names[0].tag = "rbtg"
  SWAP ra.few[], rb.few[]
  SWAP ra.wide[], rb.wide[]
  SWAP ra.names[], rb.names[]
  PRINT ra.few[0]; ra.few[2]; rb.few[0]; rb.few[1]; rb.few[2]; ra.wide[0]; ra.wide[1]; rb.wide[1]
  PRINT ra.names[0].tag; rb.names[1].n; ra.names[1].n
  rows[1].few[1] = 9
  SWAP rows[0].few[], ra.few[]
  PRINT rows[0].few[2]; ra.few[1]; rows[1].few[1]
END FUNCTION
