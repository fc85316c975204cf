' Recursive functions: numbers, strings built on the way back, and a function that calls itself through two others.
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Factorial (n)
DECLARE FUNCTION GIANT BigFactorial (n)
DECLARE FUNCTION Fib (n)
DECLARE FUNCTION Reverse$ (s$)
DECLARE FUNCTION Gcd (a, b)
DECLARE FUNCTION Hanoi (n, from, to, via)
DECLARE FUNCTION IsEven (n)
DECLARE FUNCTION IsOdd (n)
DECLARE FUNCTION Binary$ (n)

FUNCTION Entry ()
  PRINT Factorial (5); Factorial (10)
  PRINT BigFactorial (20)
  FOR i = 0 TO 10
    PRINT Fib (i);
  NEXT i
  PRINT
  PRINT Reverse$ ("recursion")
  PRINT Gcd (1071, 462); Gcd (17, 5)
  PRINT Hanoi (3, 1, 3, 2); Hanoi (10, 1, 3, 2)
  PRINT IsEven (10); IsOdd (7); IsEven (7)
  PRINT Binary$ (10); " "; Binary$ (255); " "; Binary$ (0)
END FUNCTION

FUNCTION Factorial (n)
  IF n <= 1 THEN RETURN 1
  RETURN n * Factorial (n - 1)
END FUNCTION

FUNCTION GIANT BigFactorial (n)
  GIANT r
  IF n <= 1 THEN RETURN 1
  r = BigFactorial (n - 1)
  RETURN r * n
END FUNCTION

FUNCTION Fib (n)
  IF n < 2 THEN RETURN n
  RETURN Fib (n - 1) + Fib (n - 2)
END FUNCTION

FUNCTION Reverse$ (s$)
  IF LEN(s$) <= 1 THEN RETURN s$
  RETURN Reverse$ (MID$(s$, 2)) + LEFT$(s$, 1)
END FUNCTION

FUNCTION Gcd (a, b)
  IF b = 0 THEN RETURN a
  RETURN Gcd (b, a MOD b)
END FUNCTION

FUNCTION Hanoi (n, from, to, via)
  IF n = 0 THEN RETURN 0
  moves = Hanoi (n - 1, from, via, to)
  moves = moves + 1
  moves = moves + Hanoi (n - 1, via, to, from)
  RETURN moves
END FUNCTION

FUNCTION IsEven (n)
  IF n = 0 THEN RETURN -1
  RETURN IsOdd (n - 1)
END FUNCTION

FUNCTION IsOdd (n)
  IF n = 0 THEN RETURN 0
  RETURN IsEven (n - 1)
END FUNCTION

FUNCTION Binary$ (n)
  IF n < 2 THEN RETURN CHR$(48 + n)
  RETURN Binary$ (n \ 2) + CHR$(48 + (n AND 1))
END FUNCTION
