' A small inventory kept in an array of records: loaded from DATA, sorted, written to a text file line by
' line and read back with INFILE$ until EOF, then summed by kind with SELECT CASE inside the loops.
CONSOLE
TYPE ITEM
  STRING * 12 .name
  SLONG .count
  DOUBLE .price
  UBYTE .kind
END TYPE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Load ()
DECLARE FUNCTION SortByCount (n)
DECLARE FUNCTION Pad$ (s$, width)
SHARED ITEM stock[]

DATA "bolt", "120", "0.25", "1"
DATA "nut", "300", "0.1", "1"
DATA "hammer", "4", "12.5", "2"
DATA "saw", "2", "20", "2"
DATA "glue", "15", "3", "3"
DATA "end"

FUNCTION Entry ()
  SHARED ITEM stock[]
  DOUBLE worth
  n = Load ()
  PRINT "loaded"; n
  SortByCount (n)
  FOR i = 0 TO n - 1
    PRINT Pad$ (TRIM$(stock[i].name), 8); stock[i].count
  NEXT i

  f = OPEN ("inventory.txt", 4)
  FOR i = 0 TO n - 1
    PRINT [f], TRIM$(stock[i].name); ":"; stock[i].count
  NEXT i
  CLOSE (f)

  f = OPEN ("inventory.txt", 0)
  lines = 0
  joined$ = ""
  DO UNTIL EOF (f)
    line$ = INFILE$ (f)
    INC lines
    colon = INSTR (line$, ":")
    IF lines > 1 THEN joined$ = joined$ + ","
    joined$ = joined$ + LEFT$(line$, colon - 1)
  LOOP
  CLOSE (f)
  PRINT lines; " "; joined$

  tools = 0 : small = 0 : other = 0
  FOR i = 0 TO n - 1
    worth = worth + stock[i].count * stock[i].price
    SELECT CASE stock[i].kind
      CASE 1 : small = small + stock[i].count
      CASE 2
        tools = tools + stock[i].count
        IF stock[i].count < 3 THEN PRINT "reorder "; TRIM$(stock[i].name)
      CASE ELSE : other = other + 1
    END SELECT
  NEXT i
  PRINT small; tools; other
  PRINT "worth"; SLONG(worth * 100)
END FUNCTION

' Reads records until the name "end" and gives their number.
FUNCTION Load ()
  SHARED ITEM stock[]
  STRING name
  DOUBLE price
  DIM stock[9]
  n = 0
  DO
    READ name
    IF name = "end" THEN EXIT DO
    stock[n].name = name
    READ count, price, kind
    stock[n].count = count
    stock[n].price = price
    stock[n].kind = kind
    INC n
  LOOP
  RETURN n
END FUNCTION

' Sorts the first n records by count, the largest first.
FUNCTION SortByCount (n)
  SHARED ITEM stock[]
  DO
    swapped = 0
    FOR i = 1 TO n - 1
      IF stock[i - 1].count < stock[i].count THEN
        SWAP stock[i - 1], stock[i]
        swapped = -1
      END IF
    NEXT i
  LOOP WHILE swapped
END FUNCTION

FUNCTION Pad$ (s$, width)
  DO WHILE LEN(s$) < width
    s$ = s$ + "."
  LOOP
  RETURN s$
END FUNCTION
