' only with: -m4
' The m4 pass: macros, and an included file that defines a constant for the lines after it.
m4_include(`macros.inc')
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  PRINT TWICE(21)
  PRINT GREETING
  PRINT $$Three
END FUNCTION
