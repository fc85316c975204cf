' PRINT's separators: a semicolon joins, k semicolons put k - 1 blanks, a comma goes to the next column.
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  PRINT "a"; "b"
  PRINT "a";; "b";;; "c"
  PRINT "no newline";
  PRINT " until here"
  PRINT
  ? "short form"
  PRINT 1; -2; 3
  x$ = "x"
  PRINT x$ + x$; LEN(x$ + "yz")
  PRINT "[", "]"
  PRINT , "["
  PRINT 4000000000$$; " "; GIANT(2.25#)
END FUNCTION
