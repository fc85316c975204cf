' Counts the primes below ten million with the sieve of Eratosthenes, and prints the count and the best time of
' three runs.
CONSOLE
IMPORT "kernel32"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  UBYTE composite[]
  best = 0x7FFFFFFF
  FOR attempt = 1 TO 3
    start = GetTickCount()
    DIM composite[9999999]
    count = 0
    FOR i = 2 TO 9999999
      IFZ composite[i] THEN
        INC count
        FOR j = i + i TO 9999999 STEP i
          composite[j] = 1
        NEXT j
      END IF
    NEXT i
    elapsed = GetTickCount() - start
    IF elapsed < best THEN best = elapsed
  NEXT attempt
  PRINT "result"; count
  PRINT "msec"; best
END FUNCTION
