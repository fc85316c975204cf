' Calls functions of the static library that kslab built from shapes.kl, but not NeverCalled, nor Colour$, which
' would bring in the library's shared part. Its own DATA must not pass for the library's.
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
  READ more$
  PRINT own$; " "; more$
END FUNCTION
