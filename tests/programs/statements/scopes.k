' Where variables live: AUTO ones are new for each call, STATIC ones keep their value, SHARED ones are one
' variable for every function that declares them, and a share group is a variable set of its own. A STATIC or
' SHARED array declared with a size is made by the first declaration that runs, and keeps its elements after.
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Counter ()
DECLARE FUNCTION Fresh ()
DECLARE FUNCTION AddShared (n)
DECLARE FUNCTION Grouped ()
DECLARE FUNCTION Tally$ (k)
SHARED total
SHARED STRING log$
SHARED SLONG table[4]

FUNCTION Entry ()
  SHARED /g/ value
  SHARED total, log$
  SHARED table[]
  FOR i = 1 TO 3
    Counter ()
    Fresh ()
  NEXT i
  PRINT "static:"; Counter ()
  PRINT "auto:"; Fresh ()
  AddShared (5)
  AddShared (7)
  PRINT "shared:"; total; " "; log$
  value = 9
  PRINT "group:"; Grouped ()
  #count = 3
  PRINT "hash:"; #count
  table[4] = 8
  PRINT "dimensioned in the prolog:"; table[4]
  Tally$ (1)
  Tally$ (2)
  PRINT "static arrays: "; Tally$ (1); table[4]
END FUNCTION

FUNCTION Tally$ (k)
  STATIC SLONG counts[3]
  STATIC STRING seen[2]
  SHARED SLONG table[4]
  INC counts[k]
  seen[k] = seen[k] + STRING$(k)
  RETURN STRING$(counts[1] * 10 + counts[2]) + " " + seen[1] + seen[2]
END FUNCTION

FUNCTION Counter ()
  STATIC calls
  INC calls
  RETURN calls
END FUNCTION

FUNCTION Fresh ()
  AUTO n
  STRING s$
  INC n
  s$ = s$ + "x"
  RETURN n + LEN(s$)
END FUNCTION

FUNCTION AddShared (n)
  SHARED total
  SHARED STRING log$
  total = total + n
  log$ = log$ + STR$(n)
END FUNCTION

FUNCTION Grouped ()
  SHARED /g/ value
  SHARED total, log$
  SHARED table[]
  RETURN value * 2
END FUNCTION
