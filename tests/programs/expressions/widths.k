' Every integer width in one expression, with results that need the wider type, and conversions written inline.
' also with: -bc
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  b@ = -100
  ub@@ = 250
  s% = -30000
  us%% = 60000
  n& = -2000000000
  u&& = 4000000000
  g$$ = -9000000000
  PRINT b@ * ub@@ + s% - us%%
  PRINT GIANT(n&) * 3 + u&& + g$$ \ 1000
  PRINT (us%% + ub@@) * 2 - s% * b@
  PRINT u&& \ 1000 + ULONG(s%) \ 100000 + g$$ MOD 7
  PRINT GIANT(u&&) * (u&& \ 16) - GIANT(n&) * n& \ 1000000000
END FUNCTION
