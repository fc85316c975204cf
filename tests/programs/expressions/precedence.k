' Precedence and grouping of the operators.
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  a = 10
  b = 3
  c = 2
  PRINT a - b - c
  PRINT a + b * c
  PRINT (a + b) * c
  PRINT 2 ** 3 ** 2
  PRINT -2 ** 2
  PRINT a - -b
  PRINT 1 << 2 * 3
  PRINT 2 * 3 ** 2
  PRINT a / b * c
  PRINT a MOD b + 1
  PRINT 7 AND 3 OR 8
  PRINT 6 XOR 3 AND 5
  PRINT a > b AND c
  PRINT NOT a = b
  PRINT (a < b) + 1
  PRINT (a > b) + 1
  PRINT a < b + c * 4
  PRINT + +a
  PRINT a = 10 && b = 3
  PRINT a = 1 || b = 4
  PRINT ((((a + 1) * (b + 2)) - ((c + 3) * (a - 4))) + (((b * 5) - (c * 6)) * ((a + 7) - (b + 8))))
END FUNCTION
