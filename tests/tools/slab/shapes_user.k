' Calls functions of the static library that kslab built from shapes.kl, but not NeverCalled. Its own DATA must
' not pass for the library's, and the library is started, its SHARED composite variable made and set by its entry
' function, although no DLL start-up runs.
CONSOLE
IMPORT "shapes_s"
DECLARE FUNCTION Entry ()
DATA "blue", "seven"

FUNCTION Entry ()
  READ own$
  PRINT Area(3, 4)
  PRINT Label$(1); " / "; Label$(2)
  PRINT Perimeter(3, 4)
  PRINT Sides()
  PRINT Calls(); Calls()
  READ more$
  PRINT own$; " "; more$
END FUNCTION
