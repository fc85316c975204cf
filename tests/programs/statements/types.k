' TYPE layouts, unions sharing their bytes, fixed strings, array members, PACKED types and type aliases.
CONSOLE
TYPE POINT
  SLONG .x
  SLONG .y
END TYPE
TYPE MIXED
  SBYTE .c
  UNION
    SLONG .i
    UBYTE .b
    DOUBLE .d
  END UNION
  STRING * 10 .name
  SSHORT .v[3]
END TYPE
PACKED SMALL
  SBYTE .a
  SLONG .b
END TYPE
TYPE COUNT = SLONG
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  POINT p, q
  MIXED m
  SMALL s
  COUNT n
  p.x = 3
  p.y = 4
  PRINT p.x * p.x + p.y * p.y
  q = p
  q.x = 10
  PRINT p.x; q.x; q.y
  m.c = 7
  m.i = 258
  PRINT m.b; m.c
  m.v[3] = -2
  m.v[0] = 5
  PRINT m.v[0] + m.v[3]
  s.a = 1
  s.b = 2
  PRINT s.a + s.b
  n = 6
  PRINT n * 7
END FUNCTION
