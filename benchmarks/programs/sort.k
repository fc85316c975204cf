' Sorts 300,000 numbers from a fixed sequence with a quicksort that keeps its pending parts on a stack of its own,
' and prints a check of the order and the best time of three runs.
CONSOLE
IMPORT "kernel32"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  SLONG data[], lows[], highs[]
  n = 300000
  DIM lows[63]
  DIM highs[63]
  best = 0x7FFFFFFF
  FOR attempt = 1 TO 3
    DIM data[n - 1]
    seed = 1
    FOR i = 0 TO n - 1
      seed = (seed * 75 + 74) MOD 65537
      data[i] = seed
    NEXT i
    start = GetTickCount()
    top = 0
    lows[0] = 0
    highs[0] = n - 1
    DO WHILE top >= 0
      lo = lows[top]
      hi = highs[top]
      DEC top
      ' Split around the middle element, push the larger part and go on with the smaller one, so that the stack
      ' holds at most one part for each halving.
      DO WHILE lo < hi
        pivot = data[(lo + hi) \ 2]
        i = lo
        j = hi
        DO WHILE i <= j
          DO WHILE data[i] < pivot
            INC i
          LOOP
          DO WHILE data[j] > pivot
            DEC j
          LOOP
          IF i <= j THEN
            SWAP data[i], data[j]
            INC i
            DEC j
          END IF
        LOOP
        INC top
        IF j - lo < hi - i THEN
          lows[top] = i
          highs[top] = hi
          hi = j
        ELSE
          lows[top] = lo
          highs[top] = j
          lo = i
        END IF
      LOOP
    LOOP
    elapsed = GetTickCount() - start
    IF elapsed < best THEN best = elapsed
  NEXT attempt
  ordered = 1
  FOR i = 1 TO n - 1
    IF data[i - 1] > data[i] THEN ordered = 0
  NEXT i
  PRINT "result"; ordered; data[0]; data[n \ 2]; data[n - 1]
  PRINT "msec"; best
END FUNCTION
