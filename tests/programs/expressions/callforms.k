' More ways to call: through a function's address, a C function, a composite result, and Windows calling back.
CONSOLE
IMPORT "kernel32"
IMPORT "user32"
TYPE Pair
  SLONG .a
  SLONG .b
END TYPE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION SLONG Add (SLONG x, SLONG y)
DECLARE FUNCTION DOUBLE Scale (DOUBLE x)
DECLARE CFUNCTION Diff (a, b)
DECLARE FUNCTION Pair MakePair (SLONG a, SLONG b)
DECLARE FUNCTION Callback (window, message, wParam, lParam)
EXTERNAL FUNCTION CallWindowProcA (proc, window, message, wParam, lParam)

FUNCTION Entry ()
  FUNCADDR SLONG fp (SLONG, SLONG)
  FUNCADDR DOUBLE fd (DOUBLE)
  Pair p
  fp = &Add()
  PRINT @fp(2, 3) * 10
  fd = &Scale()
  PRINT GIANT(@fd(1.5) + 1)
  fp = 0
  PRINT @fp(2, 3)
  fd = 0
  PRINT GIANT(@fd(1.5))
  PRINT Diff(10, 3) + Diff(1, 2)
  p = MakePair(4, 5)
  PRINT p.a * p.b
  s$ = "hello"
  PRINT lstrlenA(&s$)
  PRINT CallWindowProcA(&Callback(), 1, 2, 3, 4)
END FUNCTION

FUNCTION SLONG Add (SLONG x, SLONG y)
  RETURN x + y
END FUNCTION

FUNCTION DOUBLE Scale (DOUBLE x)
  RETURN x * 4
END FUNCTION

CFUNCTION Diff (a, b)
  RETURN a - b
END FUNCTION

FUNCTION Pair MakePair (SLONG a, SLONG b)
  Pair r
  r.a = a
  r.b = b
  RETURN r
END FUNCTION

FUNCTION Callback (window, message, wParam, lParam)
  RETURN window * 1000 + message * 100 + wParam * 10 + lParam
END FUNCTION
