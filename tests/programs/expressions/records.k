' Function addresses kept in records in an array, calls through them nested in arithmetic, by-reference
' arguments changed between two calls of one expression, and intrinsics used as subscripts.
' also with: -bc
CONSOLE
TYPE Op
  STRING * 4 .name
  FUNCADDR SLONG .fn (SLONG, SLONG)
  SLONG .uses
END TYPE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION SLONG Add (SLONG a, SLONG b)
DECLARE FUNCTION SLONG Mul (SLONG a, SLONG b)
DECLARE FUNCTION Bump (n)
DECLARE FUNCTION Append (s$, t$)

FUNCTION Entry ()
  Op ops[]
  DIM ops[1]
  DIM a&[3]
  DIM t$[2]
  DIM f![1]
  ops[0].name = "add"
  ops[0].fn = &Add()
  ops[1].name = "mul"
  ops[1].fn = &Mul()
  PRINT @ops[0].fn(2, 3) * 10 + @ops[1].fn(4, (@ops[0].fn(1, 1)))
  x = 5
  y = Bump(@x) + Bump(@x)
  PRINT y + x
  t$[0] = "one"
  t$[1] = "three"
  t$[2] = "five"
  a&[LEN(t$[1]) - 2] = 40
  a&[ASC("B") - 65] = 7
  PRINT a&[INSTR(t$[1], "r") - 2] + a&[MIN(3, UBOUND(a&[]))]
  s$ = t$[0]
  y = Append(@s$, t$[2] + "!")
  PRINT s$ + STR$(y)
  i = 1
  f![0] = 1
  f![1] = -2
  PRINT f![i]{8, 23} * 2 + f![i - 1]{8, 23} + f![i]{1, 31} * 1000
  u&& = 4000000000
  PRINT u&& - a&[3] + GIANT(f![0])
  PRINT UCASE$(ops[1].name) + LEFT$(ops[0].name, 2) + STR$(LEN(ops[0].name))
  ops[1].uses = ops[1].uses + @ops[1].fn(ops[0].uses + 3, 2)
  PRINT ops[1].uses * ops[1].uses - ops[0].uses
END FUNCTION

FUNCTION SLONG Add (SLONG a, SLONG b)
  RETURN a + b
END FUNCTION

FUNCTION SLONG Mul (SLONG a, SLONG b)
  RETURN a * b
END FUNCTION

FUNCTION Bump (n)
  n = n + 1
  RETURN n * 10
END FUNCTION

FUNCTION Append (s$, t$)
  s$ = s$ + "-" + t$
  RETURN LEN(s$)
END FUNCTION
