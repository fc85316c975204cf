' Builds a text of 100,000 letters by adding one letter at a time, and prints a sum over the letters of every
' thousandth place and the best time of three runs, timed by the performance counter: the C twin takes less than
' one tick of the coarse clock.
CONSOLE
IMPORT "kernel32"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  QueryPerformanceFrequency(&frequency$$)
  best# = 1e30
  FOR attempt = 1 TO 3
    QueryPerformanceCounter(&start$$)
    s$ = ""
    FOR i = 0 TO 99999
      s$ = s$ + CHR$(65 + i MOD 26)
    NEXT i
    QueryPerformanceCounter(&finish$$)
    elapsed# = DOUBLE(finish$$ - start$$) * 1000 / DOUBLE(frequency$$)
    IF elapsed# < best# THEN best# = elapsed#
  NEXT attempt
  total = 0
  FOR i = 0 TO LEN(s$) - 1 STEP 1000
    total = total + s${i}
  NEXT i
  PRINT "result"; LEN(s$) + total
  PRINT "msec"; best#
END FUNCTION
