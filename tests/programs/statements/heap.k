' Strings and arrays that functions make, in a long loop, with early returns and under an exception that unwinds
' them, all go back to the heap: a block asked for after the loop lies where one asked for before it did.
CONSOLE
TYPE TRYINFO
  SLONG .w[20]
END TYPE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION SLONG FreeBlock ()
DECLARE FUNCTION Work (n)
DECLARE FUNCTION Guarded (n)
DECLARE FUNCTION Thrower (n)
EXTERNAL FUNCTION KstTry (SUBADDR attempt, SUBADDR caught, info)

FUNCTION Entry ()
  before = FreeBlock ()
  FOR i = 1 TO 2000
    total = total + Work(i)
    caught = caught + Guarded(i)
  NEXT i
  PRINT total; caught
  IF FreeBlock () = before THEN PRINT "heap as it began" ELSE PRINT "heap grew"
END FUNCTION

' Where the allocator puts a block of 4000 bytes now.
FUNCTION SLONG FreeBlock ()
  SLONG where
CODE
  mov esi,4000
  call %____calloc
  mov [FreeBlock.where],esi
  call %____free
END CODE
  RETURN where
END FUNCTION

FUNCTION Work (n)
  STRING s$, parts$[]
  SLONG numbers[]
  DIM numbers[n MOD 7]
  DIM parts$[2]
  s$ = SPACE$(n MOD 50)
  parts$[0] = s$ + "a"
  parts$[1] = parts$[0] + s$
  IF n MOD 3 = 0 THEN RETURN 1
  FOR k = 0 TO n MOD 7
    numbers[k] = k
    IF k = 4 THEN RETURN 2
  NEXT k
  s$ = s$ + parts$[1]
  RETURN 3
END FUNCTION

' KstTry gives -1 when the exception abandoned the attempt.
FUNCTION Guarded (n)
  TRYINFO info
  RETURN -KstTry (SUBADDRESS(Attempt), SUBADDRESS(Caught), &info)
  SUB Attempt
    Thrower (n)
  END SUB
  SUB Caught
    info.w[4] = 0
  END SUB
END FUNCTION

' Every fifth call overflows, with its strings and arrays still to be freed.
FUNCTION Thrower (n)
  STRING s$, parts$[]
  SLONG big
  DIM parts$[3]
  s$ = SPACE$(n MOD 100)
  parts$[1] = s$ + "x"
  big = 2147483647
  IF n MOD 5 = 0 THEN INC big
END FUNCTION
