' Floating calls inside deep floating expressions, so that values wait on the FPU stack across calls, mixed with
' GIANT results and comparisons of floating calls, and calls through a function address in the argument of another.
' also with: -bc
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION DOUBLE Half (DOUBLE x)
DECLARE FUNCTION SINGLE Third (SINGLE x)
DECLARE FUNCTION GIANT Big (GIANT g)

FUNCTION Entry ()
  FUNCADDR DOUBLE h (DOUBLE)
  DIM v#[2]
  d# = 3
  s! = 6
  g$$ = 5000000000
  n = 4
  v#[0] = 0.5
  v#[1] = 1.5
  v#[2] = 2.5
  PRINT GIANT((d# + Half(d# + 1) * (s! + Third(s!)) - v#[n - 3] * Half(v#[2] * 2)) * 8)
  PRINT Big(g$$ / n) + GIANT(Half(Half(Half(16)))) * n + LEN(STR$(Big(g$$)))
  x# = ((v#[0] + 1) * (v#[1] + 1) + (v#[2] + 1) * (d# + 1)) * ((s! + 1) * (Half(2) + 1) - (d# - 1) * (v#[0] + 0.5))
  PRINT GIANT(x# * 4)
  PRINT (Half(d#) > 1) + (Third(s!) = 2) * 2 + (v#[0] < s!) * 4 + (Half(1) = Third(1.5)) * 8
  h = &Half()
  PRINT GIANT(@h(@h(d# + 5)) * 10 + Half(@h(v#[2] * 4)) * @h(@h(@h(16))))
END FUNCTION

FUNCTION DOUBLE Half (DOUBLE x)
  RETURN x / 2
END FUNCTION

FUNCTION SINGLE Third (SINGLE x)
  RETURN x / 3
END FUNCTION

FUNCTION GIANT Big (GIANT g)
  RETURN g * 2
END FUNCTION
