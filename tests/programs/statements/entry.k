' An entry function that takes arguments is started with all of them 0, also when linked with -go.
' also with: -go
CONSOLE
DECLARE FUNCTION Entry (a, DOUBLE b, c$)
DECLARE CFUNCTION Other (a, b)

FUNCTION Entry (a, DOUBLE b, c$)
  PRINT a; SLONG(b); LEN(c$); Other(1, 2)
END FUNCTION

CFUNCTION Other (a, b)
  RETURN a + b
END FUNCTION
