' Functions of the extended library, with strings passed by reference and by value.
CONSOLE
IMPORT "kst"
IMPORT "kxl"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  t$ = "one two two"
  PRINT KstReplace(@t$, "two", "2", 0) * 10 + KstTally(t$ + " 2", "2")
  PRINT t$
  u$ = t$
  PRINT KstReplace(@u$, "2", "three", 1) + LEN(t$) * 10
  PRINT u$ + "|" + t$
  PRINT KstReplace(@"abc", "b", "x", 0)
END FUNCTION
