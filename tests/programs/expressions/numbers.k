' Every numeric type, mixed, converted and compared.
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  s& = 2000000000
  u&& = 3000000000
  g$$ = 3000000000
  k = -5
  b@@ = 200
  h% = -300
  d# = 2.5
  x! = 0.25
  ld## = 1.5
  PRINT u&& + 1000000000
  PRINT g$$ * g$$
  PRINT k / 2
  PRINT k MOD 3
  PRINT u&& / 7
  PRINT u&& MOD 7
  PRINT b@@ + 100
  PRINT h% * 2
  PRINT GIANT(d# * 4 + x! * 8)
  PRINT SLONG(d#)
  PRINT SLONG(3.5)
  PRINT g$$ / 7
  PRINT d# > g$$
  PRINT u&& > s&
  PRINT -1 < u&&
  PRINT GIANT(ld## * ld## * 4)
  PRINT GIANT(1 / 4 * 100)
  PRINT GIANT(1.0 / 4 * 100)
  PRINT -g$$ - 1
  PRINT (g$$ + g$$) + s& / 4
  PRINT GIANT(d# - x! - 1) * 4
END FUNCTION
