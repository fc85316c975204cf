' Constants of the program and of a function, system constants, and string constants.
CONSOLE
$$Limit = 0x10
DECLARE FUNCTION Entry ()
FUNCTION Entry ()
  $Local = 5
  $Greeting$ = "hi"
  PRINT $$Limit * 2 + $Local
  PRINT $Greeting$ + "!"
  PRINT LEN($Greeting$)
  PRINT $$TRUE; $$FALSE
END FUNCTION
