' ATTACH to an array that is not empty raises an exception and leaves both arrays as they were.
CONSOLE
IMPORT "kst"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  SLONG a[], b[]
  DIM info&[20]
  DIM a[1]
  DIM b[2]
  a[1] = 5
  b[2] = 7
  result = KstTry (SUBADDRESS(Move), SUBADDRESS(Catch), &info&[0])
  PRINT "abandoned:"; result
  PRINT a[1]; b[2]; UBOUND(a[]); UBOUND(b[])
  EXIT FUNCTION

  SUB Move
    ATTACH a[] TO b[]
    PRINT "attached"
  END SUB

  SUB Catch
    info&[4] = 0
  END SUB
END FUNCTION
