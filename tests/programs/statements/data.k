' READ takes DATA items in order, converting each to the variable's type; past the last item it reads that again.
' An empty item is the empty string, and the number 0.
CONSOLE
DECLARE FUNCTION Entry ()

DATA "one", "2"
FUNCTION Entry ()
  STRING s
  DOUBLE d
  GIANT g
  READ s, n
  PRINT s; n
  READ d, g
  PRINT SLONG(d * 2); g
  READ s$
  PRINT s$
  READ s, n, s$
  PRINT "["; s; "]"; n; " "; s$
  READ s$
  PRINT s$
  DATA "1.5", "12345678901", "next", "", "", "last"
END FUNCTION
