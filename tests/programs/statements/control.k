' Control flow as programs use it: IF blocks with ELSE inside loops, IFZ and IFF, single-line IF with ELSE,
' SELECT CASE on strings and numbers nested in loops, EXIT SELECT, EXIT IF 2 from a single-line IF (which is
' a level of its own) out of its block, DO LOOP and DO NEXT 2 jumps, GOSUB from inside loops, and a word count
' over a text built in a loop.
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Classify$ (n)
DECLARE FUNCTION CountWords (text$)
DECLARE FUNCTION Primes$ (limit)

FUNCTION Entry ()
  FOR n = -1 TO 3
    PRINT Classify$ (n); " ";
  NEXT n
  PRINT

  words$ = ""
  FOR i = 1 TO 5
    IF i MOD 2 THEN
      words$ = words$ + "odd "
    ELSE
      words$ = words$ + "even  "
    END IF
  NEXT i
  PRINT "["; words$; "]"; CountWords (words$); CountWords (""); CountWords ("  one  ")

  PRINT Primes$ (30)

  ' Commands read in a loop until "stop"; unknown ones are counted.
  unknown = 0 : total = 0
  DO
    READ command$
    SELECT CASE command$
      CASE "add", "plus"
        READ amount
        total = total + amount
      CASE "skip"
        EXIT SELECT
        PRINT "wrong"
      CASE "stop" : EXIT DO
      CASE ELSE
        INC unknown
    END SELECT
  LOOP
  PRINT "total"; total; " unknown"; unknown

  x = 0
  IFZ x THEN PRINT "x is zero" ELSE PRINT "wrong"
  IFF x > 5 THEN PRINT "x is not above 5"
  IFT x THEN PRINT "wrong" ELSE PRINT "x is false"
  s$ = ""
  IF s$ THEN PRINT "wrong" ELSE PRINT "empty string is false"
  s$ = "a"
  IF s$ THEN PRINT "text is true"

  IF x = 0 THEN
    PRINT "in if";
    IF x < 1 THEN EXIT IF 2
    PRINT "wrong";
  END IF
  PRINT " after"

  count = 0
  steps = 0
  DO
    INC steps
    IF steps > 20 THEN EXIT DO
    IF steps MOD 3 THEN DO LOOP
    INC count
  LOOP WHILE count < 4
  PRINT "steps"; steps; " count"; count

  ' A multiplication table with a GOSUB that prints each row.
  FOR row = 1 TO 3
    GOSUB PrintRow
  NEXT row

  grid$ = ""
  FOR a = 1 TO 4
    FOR b = 1 TO 4
      IF b > a THEN DO NEXT 2
      IF a = 4 THEN EXIT FOR 2
      grid$ = grid$ + CHR$(48 + a * b)
    NEXT b
    grid$ = grid$ + "/"
  NEXT a
  PRINT grid$
  EXIT FUNCTION

  SUB PrintRow
    line$ = ""
    FOR col = 1 TO 4
      line$ = line$ + RJUST$(STRING$(row * col), 3)
    NEXT col
    PRINT line$
  END SUB
END FUNCTION

FUNCTION Classify$ (n)
  SELECT CASE TRUE
    CASE n < 0 : RETURN "negative"
    CASE n = 0 : RETURN "zero"
    CASE n MOD 2 = 1
      SELECT CASE n
        CASE 1 : RETURN "one"
        CASE ELSE : RETURN "odd"
      END SELECT
  END SELECT
  RETURN "even"
END FUNCTION

FUNCTION CountWords (text$)
  words = 0
  inWord = 0
  FOR i = 0 TO LEN(text$) - 1
    IF text${i} = ' ' THEN
      inWord = 0
    ELSE
      IFZ inWord THEN INC words
      inWord = -1
    END IF
  NEXT i
  RETURN words
END FUNCTION

FUNCTION Primes$ (limit)
  UBYTE sieve[]
  DIM sieve[limit]
  result$ = ""
  FOR p = 2 TO limit
    IF sieve[p] THEN DO NEXT
    result$ = result$ + STRING$(p) + " "
    FOR m = p * p TO limit STEP p
      sieve[m] = 1
    NEXT m
  NEXT p
  RETURN RTRIM$(result$)
END FUNCTION

DATA "add", "5", "jump", "plus", "10", "skip", "add", "-3", "stop", "add", "100"
