' IF in its block and single-line forms, with ELSE, the negated forms, strings as conditions and nesting.
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Classify$ (n)

FUNCTION Entry ()
  FOR i = -1 TO 1
    PRINT Classify$(i)
  NEXT i
  x = 3
  IF x = 3 THEN PRINT "three" ELSE PRINT "not three"
  IF x = 4 THEN PRINT "four" ELSE PRINT "not four"
  IFZ x THEN PRINT "zero" ELSE PRINT "not zero"
  IFT x - 3 THEN PRINT "wrong" ELSE PRINT "x - 3 is false"
  IF x > 1 THEN : PRINT "after a colon"
  IF x THEN
  ENDIF
  s$ = ""
  IFZ s$ THEN PRINT "empty string is false"
  s$ = "a"
  IF s$ THEN PRINT "a string with text is true"
  IF s$ + "" THEN PRINT "so is a joined one"
  IF x > 1 THEN
    IF x < 3 THEN
      PRINT "wrong"
    ELSE
      PRINT "nested else"
    END IF
  ENDIF
  d# = 0.5
  IF d# THEN PRINT "a double is true when not 0"
  g$$ = 0
  IFZ g$$ THEN PRINT "a giant 0 is false"
END FUNCTION

FUNCTION Classify$ (n)
  IF n < 0 THEN
    RETURN "negative"
  ELSE
    IF n = 0 THEN RETURN "zero"
  END IF
  RETURN "positive"
END FUNCTION
