' Joining and comparing strings, and the string intrinsics that make numbers into text.
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  a$ = "Hello"
  b$ = a$ + ", " + "world"
  PRINT b$
  PRINT LEN(b$)
  PRINT a$ < "Help"
  PRINT a$ = "Hello"
  PRINT "" < a$
  PRINT a$ + "" = a$
  PRINT LEN(a$ + a$)
  PRINT LEN("")
  PRINT STRING$(7) + CHR$(65) + CHR$(66, 3)
  PRINT STR$(5) + STR$(-5)
  PRINT (a$ + "!") + (b$ + "?")
END FUNCTION
