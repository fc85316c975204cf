' Imports a library with a hyphen in its name.
CONSOLE
IMPORT "tally-marks"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  PRINT Tally$ (3)
END FUNCTION
