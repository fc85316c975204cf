' Multiplies two matrices of 200 by 200 numbers of double precision, and prints the sum of the product's elements
' and the best time of three runs. The elements are small whole numbers, so the sum is exact.
CONSOLE
IMPORT "kernel32"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  DOUBLE a[], b[], c[]
  n = 200
  DIM a[n * n - 1]
  DIM b[n * n - 1]
  FOR i = 0 TO n - 1
    FOR j = 0 TO n - 1
      a[i * n + j] = (i + j) MOD 7
      b[i * n + j] = (i - j + n) MOD 5
    NEXT j
  NEXT i
  best = 0x7FFFFFFF
  FOR attempt = 1 TO 3
    start = GetTickCount()
    DIM c[n * n - 1]
    FOR i = 0 TO n - 1
      FOR j = 0 TO n - 1
        sum# = 0
        FOR k = 0 TO n - 1
          sum# = sum# + a[i * n + k] * b[k * n + j]
        NEXT k
        c[i * n + j] = sum#
      NEXT j
    NEXT i
    elapsed = GetTickCount() - start
    IF elapsed < best THEN best = elapsed
  NEXT attempt
  total# = 0
  FOR i = 0 TO n * n - 1
    total# = total# + c[i]
  NEXT i
  PRINT "result"; GIANT(total#)
  PRINT "msec"; best
END FUNCTION
