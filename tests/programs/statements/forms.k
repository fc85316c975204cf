' Statement forms written compactly: several statements on one line, loops opened and closed on one line,
' two-dimensional arrays filled in nested loops, floats printed, EXIT FUNCTION from inside loops, and a SUB
' with EXIT SUB reached through GOSUB.
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Find (target)
DECLARE FUNCTION First$ (prefix$)

FUNCTION Entry ()
  SLONG grid[]
  DIM grid[2, 3]
  a = 1 : b = 2 : c = a + b : PRINT a; b; c
  IF c = 3 THEN d = 10 ELSE d = 20
  IF c = 4 THEN e = 10 ELSE e = 20
  PRINT d; e
  i = 0 : DO : INC i : LOOP UNTIL i = 5 : PRINT i
  s = 0 : FOR k = 1 TO 4 : s = s + k : NEXT k : PRINT s
  FOR r = 0 TO 2
    FOR q = 0 TO 3
      grid[r, q] = r * 10 + q
    NEXT q
  NEXT r
  sum = 0
  FOR r = 0 TO 2 : FOR q = 0 TO 3 : sum = sum + grid[r, q] : NEXT q : NEXT r
  PRINT grid[2, 3]; grid[1, 0]; sum; UBOUND(grid[])
  PRINT 1.5; -2.25; 1#/3#
  PRINT Find (7); Find (99)
  PRINT First$ ("ch"); " "; First$ ("zz"); "."
  limit = 3
  GOSUB Count
  limit = 0
  GOSUB Count
  PRINT "done"
  EXIT FUNCTION

  SUB Count
    IF limit = 0 THEN EXIT SUB
    FOR n = 1 TO limit : PRINT n; : NEXT n
    PRINT
  END SUB
END FUNCTION

' The position of target in a table, or -1.
FUNCTION Find (target)
  FOR i = 0 TO 9
    DO WHILE -1
      IF i * i = target * target THEN EXIT FUNCTION
      EXIT DO
    LOOP
  NEXT i
  RETURN -1
END FUNCTION

FUNCTION First$ (prefix$)
  FOR i = 0 TO 3
    READ word$
    IF LEFT$(word$, LEN(prefix$)) = prefix$ THEN RETURN word$
  NEXT i
  RETURN ""
END FUNCTION

DATA "apple", "cherry", "chive", "date"
