' Text functions of the extended library: joining, fields, escapes, replacing, merging and comparing.
' also with: -go
CONSOLE
IMPORT "kxl"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  STRING lines$[]
  DIM lines$[2]
  lines$[0] = "one"
  lines$[2] = "three"
  KstStringArrayToStringCRLF (@lines$[], @joined$)
  PRINT LEN(joined$); KstTally(joined$, CHR$(13) + CHR$(10))
  PRINT KstParse$("x--y--z", "--", 2)
  position = 1
  done = 0
  DO
    w$ = KstNextField$("ab  cd", @position, @done)
    IF done = 0 THEN PRINT w$; position
  LOOP UNTIL done
  e$ = KstBinStringToBackString$("tab" + CHR$(9) + "quote" + CHR$(34))
  PRINT e$
  IF KstBackStringToBinString$(e$) = "tab" + CHR$(9) + "quote" + CHR$(34) THEN PRINT "same"
  t$ = "a.b.c"
  PRINT KstReplace(@t$, ".", "::", 0); " "; t$
  PRINT KstMergeStrings$("abcdef", "XY", 3, 2)
  PRINT KstCompareStrings("file9", 4, "file10", 4); KstCompareStrings("file9", 4, "file10", 0)
  s$ = "  padded  "
  KstTranslateChars (@s$, " ", "_")
  PRINT s$
END FUNCTION
