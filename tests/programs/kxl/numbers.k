' Numbers through the extended library: data-array text, type sizes, double images, words and seeded random draws.
' also with: -go
CONSOLE
IMPORT "kxl"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  SLONG values[]
  ULONG seed
  DIM values[3]
  FOR i = 0 TO 3
    values[i] = i * i - 2
  NEXT i
  PRINT KstSaveDataArray(@values[], @text$, 0); " "; text$
  PRINT KstTypeSize(14); KstTypeSize(19); KstBytesToBound(15, 25)
  PRINT KstCreateDoubleImage$(1.0#)
  PRINT HIWORD(305419896); LOWORD(131071); MAKELONG(2, 1); RGB(1, 2, 3)
  seed = 1
  KstRandomSeed (@seed)
  PRINT KstRandom(); KstRandom(); KstRandom()
  PRINT KstRandomRange(5, 5)
END FUNCTION
