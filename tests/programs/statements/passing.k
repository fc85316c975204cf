' How arguments pass: strings, numbers and composites by value unless the caller writes "@", arrays and
' strings changed in the callee only through "@", a function that grows the caller's array, results used in
' statements directly, and a function called as a statement with its result dropped.
CONSOLE
TYPE PAIR
  SLONG .a
  STRING * 4 .tag
END TYPE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Change (s$, n, PAIR p)
DECLARE FUNCTION Append (SLONG list[], value)
DECLARE FUNCTION Sum (SLONG list[])
DECLARE FUNCTION Many (a, b, c, d, e, f, g, h)
DECLARE FUNCTION DOUBLE Half (x#)
DECLARE FUNCTION Word$ (n)

FUNCTION Entry ()
  SLONG list[]
  PAIR p
  s$ = "keep" : n = 1 : p.a = 2 : p.tag = "orig"
  Change (s$, n, p)
  PRINT s$; n; p.a; " "; p.tag
  Change (@s$, @n, @p)
  PRINT s$; n; p.a; " "; p.tag
  FOR i = 1 TO 6
    Append (@list[], i * i)
  NEXT i
  PRINT UBOUND(list[]); list[5]; Sum (@list[])
  PRINT Many (1, 2, 3, 4, 5, 6, 7, 8)
  Half (3)
  Half (5)
  PRINT SLONG(Half (Half (10)) * 4)
  total$ = ""
  FOR i = 1 TO 3
    total$ = total$ + Word$ (i) + "-"
  NEXT i
  PRINT total$; LEN(Word$ (2))
  IF Word$ (1) = "one" THEN PRINT "equal"
END FUNCTION

FUNCTION Change (s$, n, PAIR p)
  s$ = s$ + "+"
  n = n * 10
  p.a = p.a + 100
  p.tag = "new"
END FUNCTION

FUNCTION Append (SLONG list[], value)
  IFZ list[] THEN
    DIM list[0]
  ELSE
    REDIM list[UBOUND(list[]) + 1]
  END IF
  list[UBOUND(list[])] = value
END FUNCTION

FUNCTION Sum (SLONG list[])
  total = 0
  FOR i = 0 TO UBOUND(list[])
    total = total + list[i]
  NEXT i
  RETURN total
END FUNCTION

FUNCTION Many (a, b, c, d, e, f, g, h)
  RETURN a * 10000000 + b * 1000000 + c * 100000 + d * 10000 + e * 1000 + f * 100 + g * 10 + h
END FUNCTION

FUNCTION DOUBLE Half (x#)
  RETURN x# / 2
END FUNCTION

FUNCTION Word$ (n)
  SELECT CASE n
    CASE 1 : RETURN "one"
    CASE 2 : RETURN "two"
  END SELECT
  RETURN "many"
END FUNCTION
