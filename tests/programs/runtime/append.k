' Appending to a string variable, which grows the variable's own block, beside the joins that must copy.
' also with: -go
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Replace$ (t$)
DECLARE FUNCTION Exclaim (t$)
DECLARE FUNCTION AddShared ()
SHARED STRING log$

FUNCTION Entry ()
  SHARED log$

  ' Five thousand letters one at a time. The text moves only when its block is full, so rarely.
  s$ = ""
  moves = 0
  last = 0
  FOR i = 0 TO 4999
    s$ = s$ + CHR$(65 + i MOD 26)
    IF &s$ <> last THEN INC moves
    last = &s$
  NEXT i
  total = 0
  FOR i = 0 TO 4999 STEP 500
    total = total + s${i}
  NEXT i
  PRINT LEN(s$); total
  IF moves < 100 THEN PRINT "few moves" ELSE PRINT "moves:"; moves

  ' Joins of plain operands after the variable take its string over too.
  w$ = ""
  comma$ = ","
  moves = 0
  FOR i = 1 TO 2000
    w$ = w$ + comma$ + "ab"
    IF &w$ <> last THEN INC moves
    last = &w$
  NEXT i
  PRINT LEN(w$); " "; LEFT$(w$, 7)
  IF moves < 100 THEN PRINT "few moves" ELSE PRINT "moves:"; moves

  ' A variable joined to itself.
  d$ = "ab"
  FOR i = 1 TO 3
    d$ = d$ + d$
  NEXT i
  PRINT d$

  ' The right operand runs first and may give the variable a new string through a reference.
  r$ = "old"
  r$ = r$ + Replace$(@r$)
  PRINT r$

  ' Appending to a by-reference parameter, and to a SHARED variable from another function.
  e$ = "hey"
  Exclaim (@e$)
  Exclaim (@e$)
  PRINT e$
  FOR i = 1 TO 4
    AddShared ()
  NEXT i
  PRINT log$

  ' Longer joins, and empty sides.
  c$ = "x"
  c$ = c$ + "y" + c$
  c$ = "<" + c$ + ">"
  PRINT c$
  n$ = ""
  n$ = n$ + ""
  PRINT "["; n$; "]"
  n$ = n$ + "q"
  n$ = n$ + ""
  PRINT "["; n$; "]"

  ' A copy taken before the append keeps its text.
  a$ = "base"
  b$ = a$
  a$ = a$ + "+"
  PRINT a$; " "; b$
END FUNCTION

FUNCTION Replace$ (t$)
  t$ = "new"
  RETURN "!"
END FUNCTION

FUNCTION Exclaim (t$)
  t$ = t$ + "!"
END FUNCTION

FUNCTION AddShared ()
  SHARED log$
  STATIC n
  INC n
  log$ = log$ + CHR$(48 + n)
END FUNCTION
