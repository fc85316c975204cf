' GOTO and GOSUB to labels and SUBs and through computed addresses, and INC and DEC of integers and floats.
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  UBYTE b
  ULONG u
  GIANT g
  DOUBLE d
  SINGLE s
  GOADDR target
  SUBADDR routine
  n = 0
again:
  INC n
  IF n < 3 THEN GOTO again
  PRINT "n:"; n
  GOSUB Twice
  GOSUB Twice
  PRINT "twice twice:"; n
  GOTO over
  PRINT "skipped"
over:
  target = GOADDRESS(over2)
  GOTO @target
  PRINT "skipped 2"
over2:
  routine = SUBADDRESS(Twice)
  GOSUB @routine
  target = 0
  GOTO @target
  PRINT "computed:"; n
  b = 254
  INC b
  PRINT "ubyte:"; b
  u = 0
  DEC u
  PRINT "ulong:"; u
  g = 4294967295
  INC g
  PRINT "giant:"; g
  DEC g
  DEC g
  PRINT "giant:"; g
  d = 1
  INC d
  INC d
  PRINT "double:"; SLONG(d)
  s = 10
  DEC s
  PRINT "single:"; SLONG(s)
  EXIT FUNCTION

  SUB Twice
    n = n * 2
  END SUB
END FUNCTION
