' Values moving between types in statements: stores of every size into variables, elements and components,
' unsigned values into floating variables, SWAP of wide elements and components, typed memory stores, INC and
' DEC of elements and components, and a running average kept in a STATIC DOUBLE.
CONSOLE
TYPE SAMPLE
  GIANT .big
  LONGDOUBLE .wide
  SSHORT .small
  DOUBLE .values[2]
END TYPE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION DOUBLE Average (x#)

FUNCTION Entry ()
  ULONG u
  DOUBLE d
  SINGLE s
  GIANT g
  LONGDOUBLE t, wide[2]
  GIANT giants[1]
  SAMPLE one, two
  UBYTE buffer[31]

  u = 4000000000
  d = u
  PRINT GIANT(d)
  u = 0xFFFFFFFF
  t = u
  PRINT GIANT(t)
  s = 3000000000
  PRINT GIANT(s) / 1000000
  g = -5
  d = g
  PRINT SLONG(d)
  d = 7.9
  n = d
  g = d
  PRINT n; g

  wide[0] = 1.25 : wide[2] = 1000000000000.5
  SWAP wide[0], wide[2]
  PRINT GIANT(wide[0] * 2); GIANT(wide[2] * 4)
  giants[0] = 10000000000 : giants[1] = -3
  SWAP giants[0], giants[1]
  PRINT giants[0]; giants[1]
  one.big = 123456789012 : two.big = 1
  one.wide = 0.5 : two.wide = 2.5
  SWAP one.big, two.big
  SWAP one.wide, two.wide
  PRINT one.big; two.big; SLONG(one.wide * 2); SLONG(two.wide * 2)
  one.values[2] = 6.5
  SWAP one.values[2], two.values[0]
  PRINT SLONG(one.values[2] * 2); SLONG(two.values[0] * 2)

  one.small = 32767
  DEC one.small
  INC one.big
  INC two.values[0]
  INC giants[0]
  PRINT one.small; one.big; SLONG(two.values[0] * 2); giants[0]

  p = &buffer[0]
  DOUBLEAT(p) = 1
  SLONGAT(p, 8) = d
  GIANTAT(p, 16) = 5
  USHORTAT(p, 24) = 70000
  PRINT SLONG(DOUBLEAT(p)); SLONGAT(p, 8); GIANTAT(p, 16); USHORTAT(p, 24)
  d = 2.5
  SLONGAT(p, 8) = d
  PRINT SLONGAT(p, 8); buffer[8]

  FOR i = 1 TO 4
    r# = Average (i * 2)
  NEXT i
  PRINT SLONG(r# * 10)
END FUNCTION

FUNCTION DOUBLE Average (x#)
  STATIC DOUBLE sum
  STATIC count
  sum = sum + x#
  INC count
  RETURN sum / count
END FUNCTION
