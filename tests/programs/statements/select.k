' SELECT CASE on numbers, strings, TRUE and FALSE, with lists of values, CASE ELSE, CASE ALL and NEXT CASE.
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Name$ (n)
DECLARE FUNCTION Kind$ (s$)

FUNCTION Entry ()
  FOR i = 0 TO 4
    PRINT Name$(i)
  NEXT i
  PRINT Kind$("a"); " "; Kind$("b"); " "; Kind$("c"); " "; Kind$("c" + "d")
  x = 7
  SELECT CASE TRUE
    CASE x < 5 : PRINT "small"
    CASE x < 10 : PRINT "medium"
    CASE ELSE : PRINT "large"
  END SELECT
  SELECT CASE FALSE
    CASE x > 0, x < 100 : PRINT "outside"
    CASE ELSE : PRINT "inside"
  END SELECT
  SELECT CASE ALL TRUE
    CASE x > 1 : PRINT "above 1"
    CASE x > 5 : PRINT "above 5"
    CASE x > 9 : PRINT "above 9"
    CASE ALL : PRINT "always"
  END SELECT
  SELECT CASE x
    CASE 7
      PRINT "seven"
      NEXT CASE
      PRINT "wrong"
    CASE 8
      PRINT "wrong"
    CASE 7
      PRINT "seven again, after the test of CASE 8"
  END SELECT
  d# = 2.5
  SELECT CASE d#
    CASE 2 : PRINT "wrong"
    CASE 2.5 : PRINT "a double selector"
  END SELECT
  g$$ = 4294967296
  SELECT CASE g$$
    CASE 0 : PRINT "wrong"
    CASE 4294967296 : PRINT "a giant selector"
  END SELECT
  ' A value takes the selector's type, so 2.5 is 2 here.
  SELECT CASE 2
    CASE 2.5 : PRINT "2.5 is 2 to an integer selector"
  END SELECT
  ' Under a value selector, a comparison is a value: 7 is neither -1 nor 0.
  a = 3 : b = 2
  SELECT CASE -1
    CASE a > b : PRINT "a > b is -1"
  END SELECT
  SELECT CASE x
    CASE a > b : PRINT "wrong"
    CASE ELSE : PRINT "a comparison is not compared with the selector's operand"
  END SELECT
END FUNCTION

FUNCTION Name$ (n)
  SELECT CASE n
    CASE 0 : RETURN "zero"
    CASE 1, 2 : RETURN "one or two"
    CASE 3
      RETURN "three"
  END SELECT
  RETURN "many"
END FUNCTION

FUNCTION Kind$ (s$)
  SELECT CASE s$
    CASE "a", "b" : RETURN "ab"
    CASE "cd" : RETURN "cd"
  END SELECT
  RETURN "?"
END FUNCTION
