' Floating values in either order, and values that stay live across calls, deep nesting and run-time routines.
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION DOUBLE Id (DOUBLE x)
DECLARE FUNCTION LONGDOUBLE Twice (LONGDOUBLE x)

FUNCTION Entry ()
  DIM a&[3]
  x# = 3
  y# = 2
  n = 0x25
  i = 3
  g$$ = 5000000000
  u&& = 5
  PRINT "r="; GIANT((x# * 2.0# - 0.5) * 2)
  PRINT "r="; GIANT(x# ** 2.0#)
  PRINT GIANT((x# * y#) - n{4, 0})
  PRINT GIANT(10 - x#) + GIANT(x# / 4 * 4) * 10 + GIANT(1 / y# * 2) * 100
  PRINT GIANT(y# ** 3) + GIANT(3 ** y#) * 100
  PRINT GIANT(n - x#)
  PRINT (x# < y#) + (y# < x#) * 10 + (10 < x#) * 100 + (x# < 10) * 1000
  PRINT GIANT(Id(1) + (Id(2) + (Id(3) + (Id(4) + (Id(5) + (Id(6) + (Id(7) + (Id(8) + (Id(9) + Id(10))))))))))
  PRINT GIANT((x#*1) + ((x#*2) + ((x#*3) + ((x#*4) + ((x#*5) + ((x#*6) + ((x#*7) + ((x#*8) + ((x#*9) + (x#*10))))))))))
  PRINT (i + 1) + (n * 2 + i ** 2)
  PRINT (g$$ + g$$) + n / 4
  PRINT (i + 1) + (g$$ * 2$$ + n{69})
  p = &a&[2]
  PRINT p - &a&[] - 4
  PRINT u&& + 3000000000&&
  PRINT GIANT(Twice(0x10))
  PRINT GIANT(x# + (LONGDOUBLE("1.5") * 2))
  PRINT GIANT('A' * x#)
END FUNCTION

FUNCTION DOUBLE Id (DOUBLE x)
  RETURN x
END FUNCTION

FUNCTION LONGDOUBLE Twice (LONGDOUBLE x)
  RETURN x * 2
END FUNCTION
