' Calls by value and by reference, nested calls, recursion, and floating values kept across calls.
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION SLONG Add (SLONG a, SLONG b)
DECLARE FUNCTION GIANT Twice (GIANT g)
DECLARE FUNCTION DOUBLE Half (DOUBLE x)
DECLARE FUNCTION Bump (n)
DECLARE FUNCTION Fib (n)
DECLARE FUNCTION DOUBLE FibD (DOUBLE n)
DECLARE FUNCTION Shout$ (text$)
DECLARE FUNCTION Grow (a&[])

FUNCTION Entry ()
  x = 5
  PRINT Add(2, 3) * Add(x, 1)
  PRINT Twice(Twice(7))
  PRINT GIANT(Half(9) * 10)
  y = Bump(@x)
  PRINT x
  PRINT x + Bump(@x)
  PRINT Fib(15)
  PRINT GIANT(FibD(20))
  d# = 0.5
  PRINT GIANT((d# + 1) * (Half(3) + d#) * 100)
  PRINT Shout$("a" + "b") + Shout$("c")
  DIM v&[1]
  v&[1] = 7
  y = Grow(@v&[])
  PRINT v&[1] + v&[5] + UBOUND(v&[]) * 100
END FUNCTION

FUNCTION Grow (a&[])
  REDIM a&[5]
  a&[5] = 50
END FUNCTION

FUNCTION SLONG Add (SLONG a, SLONG b)
  RETURN a + b
END FUNCTION

FUNCTION GIANT Twice (GIANT g)
  RETURN g * 2
END FUNCTION

FUNCTION DOUBLE Half (DOUBLE x)
  RETURN x / 2
END FUNCTION

FUNCTION Bump (n)
  n = n + 1
END FUNCTION

FUNCTION Fib (n)
  IF n < 2 THEN RETURN n
  RETURN Fib(n - 1) + Fib(n - 2)
END FUNCTION

FUNCTION DOUBLE FibD (DOUBLE n)
  IF n < 2 THEN RETURN n
  RETURN FibD(n - 1) + FibD(n - 2)
END FUNCTION

FUNCTION Shout$ (text$)
  RETURN text$ + "!"
END FUNCTION
