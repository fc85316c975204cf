' Calls functions of the static library that kslab built from shapes.kl, but not NeverCalled.
CONSOLE
IMPORT "shapes_s"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  PRINT Area(3, 4)
  PRINT Label$(1); " / "; Label$(2)
  PRINT Perimeter(3, 4)
  PRINT Colour$()
END FUNCTION
