' A CFUNCTION entry leaves its arguments to its caller.
' also with: -go
CONSOLE
DECLARE CFUNCTION Entry (a, b)

CFUNCTION Entry (a, b)
  PRINT a + b
END FUNCTION
