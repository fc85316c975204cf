' Joining and comparing strings, their bytes, and the string intrinsics that make numbers into text.
' also with: -bc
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
  PRINT a${0} + a${4}
  PRINT (a$ + "!"){5} + a${5}
  PRINT a${LEN(a$) - 1} * 2
END FUNCTION
