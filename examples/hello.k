' The smallest program that shows something: it greets the world on the console.
' also with: -go
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  PRINT "Hello, world!"
END FUNCTION
