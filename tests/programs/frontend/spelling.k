' How the compiler reads its source: continued lines, line numbers, literals and their spellings.
' also with: -m4
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  PRINT 1 + _
        2 + _
        3
100 PRINT "numbered"
  PRINT 'A', '\n', 0x10, 65535 + 1
  PRINT "tab:\t." ' a comment
  PRINT $$TRUE, $$FALSE
  x = 7 : PRINT x
END FUNCTION
