' Memory copies, typed arrays and sizes, long match lists, string comparison and the refused clock setting of kxl.
' also with: -go
CONSOLE
IMPORT "kxl"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  UBYTE b[]
  SLONG t[], positions[]
  DOUBLE d#[]
  STRING s$[]
  ' Overlapping copies come out as if through a separate buffer, in both directions
  DIM b[15]
  FOR i = 0 TO 15 : b[i] = i : NEXT i
  PRINT KstCopyMemory(&b[0], &b[3], 10);
  FOR i = 0 TO 15 : PRINT b[i]; : NEXT i
  PRINT
  PRINT KstCopyMemory(&b[3], &b[1], 13);
  FOR i = 0 TO 15 : PRINT b[i]; : NEXT i
  PRINT
  PRINT KstCopyMemory(&b[0], &b[1], 0); KstCopyMemory(0, &b[1], 4); KstCopyMemory(&b[0], 0, 4)
  ' Typed arrays and the sizes they rest on
  PRINT KstGetTypedArray(6, 4, @t[]); UBOUND(t[]); KstGetTypedArray(6, 8, @t[]); t[0]; t[1]
  PRINT KstGetTypedArray(14, 17, @d#[]); UBOUND(d#[]); KstGetTypedArray(19, 9, @s$[]); UBOUND(s$[]); LEN(s$[8])
  PRINT KstBytesToBound(14, 16); KstBytesToBound(15, 25); KstBytesToBound(19, 5); KstBytesToBound(16, 5); KstBytesToBound(14, 0)
  PRINT KstTypeSize(19); KstTypeSize(15); KstTypeSize(99)
  ' Every one of many adjacent matches is kept
  t$ = " "
  FOR i = 1 TO 700 : t$ = t$ + "a" : NEXT i
  PRINT KstBMSearch("a", t$, @positions[], 0); UBOUND(positions[]); positions[0]; positions[699]
  ' Comparisons: the result names the relation that holds
  PRINT KstCompareStrings("file9", 4, "file10", 4); KstCompareStrings("a01", 7, "a1", 4); KstCompareStrings("abc", 2, "ABC", 2); KstCompareStrings("_", 4, "a", 2)
  PRINT KstCompareStrings("", 4, "x", 0); KstCompareStrings("", 8, "x", 0); ERROR(-1); KstCompareStrings("", 2, "", 0)
  ' A clock the system refuses is reported
  PRINT KstSetDateAndTime(2024, 13, 40, 0, 25, 61, 61, 0)
END FUNCTION
