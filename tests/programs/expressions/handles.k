' Function addresses passed to a function and called there, bit fields of array elements and of GIANT values,
' and shifts and masks mixed with calls in one expression.
' also with: -bc
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION SLONG Apply (fa, SLONG x)
DECLARE FUNCTION SLONG Inc (SLONG x)
DECLARE FUNCTION SLONG Neg (SLONG x)

FUNCTION Entry ()
  FUNCADDR SLONG h (SLONG)
  DIM w[2]
  w[0] = 0x00FF00FF
  w[1] = 0x12345678
  w[2] = -1
  g$$ = 0x123456789A
  i = 1
  h = &Neg()
  PRINT Apply(&Inc(), 5) * 100 + Apply(h, Apply(&Inc(), 2))
  PRINT (h = &Neg()) + (h <> &Inc()) * 2
  PRINT w[i]{8, 8} + w[i + 1]{4, 28} * 1000 + w[0]{{8, 16}}
  PRINT HEX$(g$$ >> 8) + " " + HEX$(GLOW(g$$){16, 16})
  PRINT (Inc(w[i]{4, 0}) << 4 OR 1) + (w[0] AND 0xFF) * 2
END FUNCTION

FUNCTION SLONG Apply (fa, SLONG x)
  FUNCADDR SLONG f (SLONG)
  f = fa
  RETURN @f(x) * 2
END FUNCTION

FUNCTION SLONG Inc (SLONG x)
  RETURN x + 1
END FUNCTION

FUNCTION SLONG Neg (SLONG x)
  RETURN -x
END FUNCTION
