' Calls a Kova library with a string and an array by reference, and with a string by value.
CONSOLE
IMPORT "textlib"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  SLONG a[]
  DIM a[3]
  FOR i = 0 TO 3
    a[i] = i + 1
  NEXT i
  PRINT Total(@a[], 4); a[0] + a[3]
  s$ = "hey"
  Shout(@s$)
  PRINT s$
  PRINT Greeting$("kova")
END FUNCTION
