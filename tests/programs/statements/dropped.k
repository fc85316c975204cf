' Calls written as statements drop their results: a floating one leaves the x87 stack, a string is freed.
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION DOUBLE Half (DOUBLE x)
DECLARE FUNCTION Name$ ()
DECLARE FUNCTION VOID Nothing ()

FUNCTION Entry ()
  FOR i = 1 TO 20
    Half (i)
    Name$ ()
    Nothing ()
  NEXT i
  PRINT SLONG(Half(9) * 2); " "; Name$ ()
END FUNCTION

FUNCTION DOUBLE Half (DOUBLE x)
  RETURN x / 2
END FUNCTION

FUNCTION Name$ ()
  RETURN "name"
END FUNCTION

FUNCTION VOID Nothing ()
END FUNCTION
