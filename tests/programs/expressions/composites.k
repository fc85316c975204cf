' Components of composite variables and of arrays of composites, nested, with subscripts and fixed strings, also
' tested by IF and DO.
' also with: -bc
CONSOLE
TYPE Point
  SLONG .x
  SLONG .y
END TYPE
TYPE Shape
  STRING * 8 .name
  Point .origin
  DOUBLE .weight
  SLONG .v[3]
  GIANT .big
END TYPE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  Shape s
  s.name = "box"
  s.origin.x = 3
  s.origin.y = -4
  s.weight = 2.5
  s.v[1] = 10
  s.v[3] = 30
  s.big = 7000000000
  i = 3
  PRINT s.origin.x * s.origin.y
  PRINT s.name + "!"
  PRINT GIANT(s.weight * 4) + s.big
  PRINT s.v[1] + s.v[i] + s.v[0]
  PRINT s.v[i - 2] * 2
  IF s.v[i - 2] THEN PRINT "T" ELSE PRINT "F"
  IF s.v[i - 1] THEN PRINT "T" ELSE PRINT "F"
  IF s.big + s.v[i - 1] THEN PRINT "T" ELSE PRINT "F"
  n = 0
  DO WHILE s.v[i - n]
    n = n + 1
  LOOP
  PRINT n
END FUNCTION
