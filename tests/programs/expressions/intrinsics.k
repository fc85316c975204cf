' The intrinsic functions on numbers and strings.
' also with: -go
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  a$ = "Hello, world"
  n = -42
  g$$ = -5000000000
  d# = -2.5
  PRINT LEFT$(a$, 5) + "|" + RIGHT$(a$, 5) + "|" + MID$(a$, 8, 3) + "|" + MID$(a$, 8)
  PRINT LEFT$(a$) + RIGHT$(a$)
  PRINT INSTR(a$, "o") + INSTR(a$, "o", 6) + INSTR(a$, "xyz")
  PRINT RINSTR(a$, "o")
  PRINT UCASE$(a$) + LCASE$("ABC")
  PRINT "[" + TRIM$("  x  ") + "][" + LTRIM$("  x ") + "][" + RTRIM$(" x  ") + "]"
  PRINT ASC("A") + ASC("ABC", 2)
  PRINT CHR$(72) + CHR$(105) + CHR$(33, 3)
  PRINT "[" + SPACE$(3) + "]" + STR$(LEN(NULL$(4)))
  PRINT HEX$(255) + " " + HEX$(255, 4) + " " + BIN$(5) + " " + OCT$(8)
  PRINT ABS(n) + ABS(7)
  PRINT ABS(g$$)
  PRINT GIANT(ABS(d#) * 2)
  PRINT MIN(3, 9) + MAX(3, 9)
  PRINT MAX(g$$, 7$$) + MIN(g$$, -g$$) * 2
  PRINT SGN(n) + SGN(0) * 10 + SGN(5) * 100
  PRINT SIGN(n) + SIGN(0) * 10
  PRINT SGN(d#) + SGN(g$$) * 10
  PRINT GIANT(INT(d#) * 10) + GIANT(FIX(d#))
  PRINT GIANT(ROUND(2.5) * 10) + GIANT(CEIL(1.25))
  PRINT INT(7)
  PRINT STR$(n) + STR$(5) + STRING$(5) + STRING$(g$$)
  PRINT GHIGH(g$$) + GLOW(5$$)
  PRINT GMAKE(1, 0)
  PRINT SLONG(3.5) + SLONG(-3.5)
  PRINT ULONG(-1)
  PRINT GIANT(7) * 1000000000
END FUNCTION
