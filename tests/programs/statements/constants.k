' Named constants: numbers of every size, negated ones (also twice), strings, string aliases and bit fields.
CONSOLE
$$BIG = 4294967296
$$NEG = -0x10
$$NEGNEG = -$$NEG
$$EMPTY$ = ""
$$WORD$ = "text"
$$SAME$ = $$WORD$
$$FIELD = BITFIELD(5, 24)
$$HALF = -0.5
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  $LOCAL = 65535
  PRINT $$BIG; $$NEGNEG; $$NEG
  x = $$NEG + 1
  PRINT x
  PRINT "["; $$EMPTY$; "]"; $$SAME$
  PRINT $$FIELD; $LOCAL; SLONG($$HALF * -4)
END FUNCTION
