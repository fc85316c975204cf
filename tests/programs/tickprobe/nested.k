' Compiled with profiling, every call shows in the trace at its own depth, and the hooks leave floating,
' GIANT and composite results as the functions returned them.
CONSOLE
IMPORT "tickprobe"
TYPE Pair
  SLONG .a
  SLONG .b
END TYPE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Outer (SLONG n)
DECLARE FUNCTION Middle (SLONG n)
DECLARE FUNCTION Inner (SLONG n)
DECLARE FUNCTION GIANT Wide (GIANT x)
DECLARE FUNCTION DOUBLE Quarter (DOUBLE x)
DECLARE FUNCTION Pair MakePair (SLONG a, SLONG b)
DECLARE FUNCTION Deep (SLONG n)

FUNCTION Entry ()
  Pair p
  PRINT "outer"; Outer(2)
  PRINT "wide"; Wide(5000000000)
  PRINT "quarter"; GIANT(Quarter(7) * 100)
  p = MakePair(6, 7)
  PRINT "pair"; p.a * 10 + p.b
  PRINT "deep"; Deep(600)
END FUNCTION

FUNCTION Outer (SLONG n)
  RETURN Middle(n + 1) * 2
END FUNCTION

FUNCTION Middle (SLONG n)
  RETURN Inner(n + 1) + 1
END FUNCTION

FUNCTION Inner (SLONG n)
  RETURN n * 10
END FUNCTION

FUNCTION GIANT Wide (GIANT x)
  RETURN x * 3 + 1
END FUNCTION

FUNCTION DOUBLE Quarter (DOUBLE x)
  RETURN x / 4 + 0.5
END FUNCTION

FUNCTION Pair MakePair (SLONG a, SLONG b)
  Pair r
  r.a = a
  r.b = b
  RETURN r
END FUNCTION

FUNCTION Deep (SLONG n)
  IF n = 0 THEN RETURN 0
  RETURN Deep(n - 1) + 1
END FUNCTION
