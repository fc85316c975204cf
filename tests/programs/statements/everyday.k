' INC and DEC of components, SWAP and ATTACH of strings and string elements, a DO WHILE on a string, EXIT FOR
' from inside a CASE arm, a STATIC array dimensioned on the first call, a SINGLE loop variable with a fractional
' STEP, and a string that grows from itself.
CONSOLE
TYPE ITEM
  SLONG .count
  STRING * 3 .code
END TYPE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Bump ()
FUNCTION Entry ()
  ITEM items[2]
  STRING names$[1]
  SINGLE x
  STATIC SLONG hist[]
  items[1].count = 5
  INC items[1].count
  DEC items[0].count
  PRINT items[0].count; items[1].count
  a$ = "first" : b$ = "second"
  SWAP a$, b$
  PRINT a$; " "; b$
  names$[0] = "zero"
  SWAP a$, names$[0]
  PRINT a$; " "; names$[0]
  ATTACH a$ TO c$
  PRINT "["; a$; "]"; c$
  s$ = "abc"
  DO WHILE s$
    s$ = MID$(s$, 2)
    PRINT s$; ".";
  LOOP
  PRINT
  FOR i = 1 TO 3
    SELECT CASE i
      CASE 2
        FOR j = 1 TO 5
          IF j = 2 THEN EXIT FOR
          PRINT "j"; j;
        NEXT j
      CASE ELSE : PRINT "i"; i;
    END SELECT
  NEXT i
  PRINT
  PRINT Bump (); Bump (); Bump ()
  count = 0
  FOR x = 0 TO 1 STEP 0.25
    INC count
  NEXT x
  PRINT count
  u$ = "x"
  u$ = u$ + u$ + u$
  u$ = u$ + LEFT$(u$, 1) + u$
  PRINT u$; LEN(u$)
END FUNCTION
FUNCTION Bump ()
  STATIC SLONG hist[]
  IFZ hist[] THEN DIM hist[2]
  INC hist[1]
  hist[2] = hist[2] + hist[1]
  RETURN hist[2]
END FUNCTION
