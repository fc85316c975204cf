' Faults raised by expressions, an overflow, an index out of bounds, subscripts for too few or too many dimensions
' and a division by zero, caught through KstTry.
' only with: -bc
CONSOLE
IMPORT "kst"
TYPE TRYINFO
  SLONG .w[20]
END TYPE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Try (k)
DECLARE FUNCTION Reshape ()

FUNCTION Entry ()
  PRINT Try(0); Try(1); Try(2); Try(3); Try(0); Try(4); Try(5)
  PRINT Reshape()
END FUNCTION

' A REDIM that would change the number of dimensions raises a fault, and the array stays as it was.
FUNCTION Reshape ()
  TRYINFO info
  DIM a&[3]
  a&[1] = 9
  result = KstTry (SUBADDRESS(Attempt), SUBADDRESS(Caught), &info)
  RETURN result * 100 + a&[1] + UBOUND(a&[]) * 10
  SUB Attempt
    REDIM a&[2, 2]
  END SUB
  SUB Caught
    info.w[4] = 0
  END SUB
END FUNCTION

' KstTry gives -1 when the fault abandoned the attempt, and the catch keeps the fault's number in r: 19 overflow,
' 2 out of bounds, 18 division by zero, 28 the wrong number of dimensions.
FUNCTION Try (k)
  TRYINFO info
  DIM a&[2]
  DIM m&[2, 2]
  big& = 2147483647
  r = 5
  result = KstTry (SUBADDRESS(Attempt), SUBADDRESS(Caught), &info)
  RETURN result * 100 + r
  SUB Attempt
    IF k = 0 THEN r = a&[2] + 7
    IF k = 1 THEN r = big& + 1
    IF k = 2 THEN r = a&[k + 1]
    IF k = 3 THEN r = 10 / (k - 3)
    IF k = 4 THEN r = m&[1]
    IF k = 5 THEN r = a&[1, 1]
  END SUB
  SUB Caught
    info.w[4] = 0
    r = info.w[0]
  END SUB
END FUNCTION
