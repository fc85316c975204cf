' KstTry in compiled code: a fault abandons the try procedure and the frames between, a warning is resumed, and
' a KstTry given no block for the catch's answer runs its catch and passes the exception on.
CONSOLE
IMPORT "kst"
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Quotient (n)
DECLARE FUNCTION Owner$ (n)

FUNCTION Entry ()
  DIM info&[20]
  divisor = 0
  result = KstTry (SUBADDRESS(Attempt), SUBADDRESS(Catch), &info&[0])
  PRINT "abandoned:"; result; " number:"; info&[0]
  divisor = 5
  result = KstTry (SUBADDRESS(Attempt), SUBADDRESS(Catch), &info&[0])
  PRINT "completed:"; result
  DIM words&[1]
  words&[0] = 77
  result = KstTry (SUBADDRESS(Warn), SUBADDRESS(Resume), &info&[0])
  PRINT "resumed:"; result; " parameter:"; info&[5]
  result = KstTry (SUBADDRESS(Outer), SUBADDRESS(Catch), &info&[0])
  PRINT "passed on:"; result; " number:"; info&[0]
  EXIT FUNCTION

  SUB Outer
    KstTry (SUBADDRESS(Raise), SUBADDRESS(Look), 0)
    PRINT "not after the raise"
  END SUB

  SUB Raise
    KstCauseException ($$ExceptionOutOfBounds)
  END SUB

  SUB Look
    PRINT "caught without a block"
  END SUB

  SUB Attempt
    PRINT Owner$(divisor)
  END SUB

  SUB Catch
    info&[4] = 0
  END SUB

  SUB Warn
    KstRaiseException (40, 0x80000000, @words&[])
    PRINT "after the warning"
  END SUB

  SUB Resume
    info&[4] = -1
  END SUB
END FUNCTION

FUNCTION Owner$ (n)
  text$ = "quotient "
  RETURN text$ + STRING$(Quotient(n))
END FUNCTION

FUNCTION Quotient (n)
  q = 10 / n
  RETURN q
END FUNCTION
