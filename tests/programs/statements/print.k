' PRINT's separators: a semicolon joins, k semicolons put k - 1 blanks, a comma pads to an even length, and
' TAB pads to its column unless the text is that long already.
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  PRINT "a"; "b"
  PRINT "a";; "b";;; "c"
  PRINT ;; "leading blank"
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
  PRINT TAB(3); "x"
  PRINT "ab"; TAB(5); "y"
  PRINT "abcdef"; TAB(2); x$
END FUNCTION
