' Imports a library with a hyphen in its name, named with its file's extension: the library is still started, so
' its entry function has run before the first call.
CONSOLE
IMPORT "tally-marks.dll"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  PRINT Tally$ (3)
END FUNCTION
