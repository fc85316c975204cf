' Uses mathlib's stack, its TYPE and its array functions, as a program that imports a Kova library would.
CONSOLE
IMPORT "mathlib"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  DOUBLE values[]
  STRING names[]
  RANGE r
  FOR i = 1 TO 10
    Push (i * 1.5)
  NEXT i
  PRINT Depth (); SLONG(Pop () * 2); SLONG(Pop () * 2); Depth ()
  DO WHILE Depth ()
    x# = Pop ()
  LOOP
  PRINT SLONG(x# * 2); SLONG(Pop ())
  PRINT Power (2, 40); Power (3, 3); Power (-7, 1)
  DIM values[4]
  values[0] = 3 : values[1] = -1.5 : values[2] = 8 : values[3] = 2 : values[4] = 100
  ok = Measure (@values[], 4, @r)
  PRINT ok; SLONG(r.low * 2); SLONG(r.high); r.count
  PRINT Names (@names[], 4); UBOUND(names[]); " "; names[3]
END FUNCTION
