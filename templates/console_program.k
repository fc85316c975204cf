' A console program: the first declared function is where it starts.
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  PRINT "Ready."
END FUNCTION
