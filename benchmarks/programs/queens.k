' Counts the ways to set twelve queens on a board of twelve squares a side without any two attacking each other,
' placing them row by row and taking back the last one at a dead end, and prints the count and the best time of
' three runs.
CONSOLE
IMPORT "kernel32"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  SLONG column[], usedColumn[], usedUp[], usedDown[]
  n = 12
  best = 0x7FFFFFFF
  FOR attempt = 1 TO 3
    start = GetTickCount()
    ' column[row] is the column of the row's queen, or -1 before the row's first try.
    DIM column[n - 1]
    DIM usedColumn[n - 1]
    DIM usedUp[2 * n - 2]
    DIM usedDown[2 * n - 2]
    solutions = 0
    row = 0
    column[0] = -1
    DO WHILE row >= 0
      c = column[row]
      IF c >= 0 THEN
        usedColumn[c] = 0
        usedUp[row + c] = 0
        usedDown[row - c + n - 1] = 0
      END IF
      INC c
      DO WHILE c < n
        IFZ usedColumn[c] + usedUp[row + c] + usedDown[row - c + n - 1] THEN EXIT DO
        INC c
      LOOP
      IF c < n THEN
        column[row] = c
        usedColumn[c] = 1
        usedUp[row + c] = 1
        usedDown[row - c + n - 1] = 1
        IF row = n - 1 THEN
          INC solutions
        ELSE
          INC row
          column[row] = -1
        END IF
      ELSE
        DEC row
      END IF
    LOOP
    elapsed = GetTickCount() - start
    IF elapsed < best THEN best = elapsed
  NEXT attempt
  PRINT "result"; solutions
  PRINT "msec"; best
END FUNCTION
