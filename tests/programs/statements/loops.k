' DO and FOR loops with their conditions, steps, exits and jumps.
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  i = 0
  DO WHILE i < 3
    INC i
  LOOP
  PRINT "while:"; i
  DO UNTIL i = 0
    DEC i
  LOOP
  PRINT "until:"; i
  DO
    INC i
  LOOP WHILE i < 5
  PRINT "loop while:"; i
  DO
    INC i
  LOOP UNTIL i >= 7
  PRINT "loop until:"; i
  DO
    INC i
    IF i = 10 THEN EXIT DO
  LOOP
  PRINT "exit do:"; i
  total = 0
  FOR n = 1 TO 10
    IF n = 3 THEN DO NEXT
    total = total + n
  NEXT n
  PRINT "skip 3:"; total; " last:"; n
  FOR n = 10 TO 1 STEP -3
    PRINT n;
  NEXT
  PRINT
  FOR n = 5 TO 1
    PRINT "never"
  NEXT
  FOR d# = 0.5 TO 2 STEP 0.5
    PRINT GIANT(d# * 10);
  NEXT d#
  PRINT
  FOR g$$ = 4294967295 TO 4294967297
    PRINT g$$;
  NEXT
  PRINT
  FOR g$$ = 1 TO -4294967296 STEP -2147483648
    PRINT g$$;
  NEXT
  PRINT
  FOR d# = 2 TO 0.5 STEP -0.75
    PRINT GIANT(d# * 100);
  NEXT
  PRINT
  FOR u&& = 4294967290 TO 4294967292
    PRINT u&&;
  NEXT
  PRINT
  FOR t## = 3 TO 1 STEP -1
    PRINT SLONG(t##);
  NEXT
  PRINT
  limit = 3
  FOR n = 1 TO limit
    limit = 10
    PRINT n;
  NEXT
  PRINT
  FOR a = 1 TO 3
    FOR b = 1 TO 3
      IF b = 2 THEN EXIT FOR
      IF a = 2 THEN EXIT FOR 2
      PRINT a; b
    NEXT b
  NEXT a
  count = 0
  DO
    DO
      INC count
      IF count > 2 THEN EXIT DO 2
    LOOP
  LOOP
  PRINT "exit do 2:"; count
END FUNCTION
