' Intrinsics where other operands usually stand: in array bounds, in subscripts of subscripts, as arguments of
' calls through an address, and under bit fields of floating values.
' also with: -bc
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION SLONG Pair (SLONG a, SLONG b)
DECLARE FUNCTION SINGLE Four ()

FUNCTION Entry ()
  FUNCADDR SLONG p (SLONG, SLONG)
  name$ = "kova!"
  DIM a[LEN(name$)]
  DIM f![1]
  a[5] = 11
  a[name${4} - 32] = 3
  f![1] = 0.75
  p = &Pair()
  PRINT a[a[LEN(name$)] - 10] + a[UBOUND(a[])] + UBOUND(a[]) * 100
  PRINT @p(INSTR(name$, "v"), ABS(-7)) + @p(MAX(2, a[5]), SGN(-5))
  PRINT f![1]{8, 23} + Four(){8, 23} * 1000 + (f![1] * 2){8, 23} * 1000000
  PRINT CHR$(ASC(name$) - 32) + MID$(name$, INSTR(name$, "o"), LEN(name$) - 3) + STR$(a[1] * 10)
END FUNCTION

FUNCTION SLONG Pair (SLONG a, SLONG b)
  RETURN a * 10 + b
END FUNCTION

FUNCTION SINGLE Four ()
  RETURN 4
END FUNCTION
