' Strings built, cut and compared inside larger expressions, a literal handed by reference to a callee that
' replaces it or changes its bytes, and complex values kept in an array and passed to a function.
' also with: -bc
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Replace (s$)
DECLARE FUNCTION Capital (s$)
DECLARE FUNCTION Wrap$ (s$, n)
DECLARE FUNCTION DCOMPLEX Square (DCOMPLEX z)

FUNCTION Entry ()
  DCOMPLEX z[]
  DCOMPLEX w
  DIM z[2]
  s$ = "Kova"
  t$ = "compiler"
  n = 3
  y = Replace(@"constant") + Replace(@"again")
  PRINT y
  PRINT Capital(@"kova") * 1000 + Capital(@"kova"); " kova"
  PRINT Wrap$(LEFT$(t$, n) + MID$(s$, 2), LEN(s$) - 2) + RIGHT$(Wrap$(s$, 1), 2)
  PRINT (s$ + t$ > t$ + s$) * 10 + (LEFT$(t$, 4) = "comp") + (s${0} = 75)
  PRINT INSTR(t$ + s$, MID$(s$, 3, 1)) * 100 + INSTR(UCASE$(t$), "P") + ASC(t$, LEN(t$))
  PRINT STR$(LEN(s$) * LEN(t$)) + CHR$(ASC(s$) + 1) + STRING$(n * n) + LCASE$(LEFT$(s$, 1) + "X")
  z[0].R = 1
  z[0].I = 2
  z[1].R = 3
  z[1].I = -1
  z[2] = Square(z[0]) + z[1] * z[0]
  PRINT GIANT(z[2].R) * 100 + GIANT(z[2].I)
  w = z[2] - z[0] * z[0]
  PRINT (w = z[1] * z[0]) + (w <> z[2]) * 2
  w = Square(w)
  z[0] = Square(z[1])
  PRINT GIANT(w.I) + GIANT(z[0].R) * 1000 + GIANT(z[0].I) * 100000
END FUNCTION

FUNCTION Replace (s$)
  s$ = s$ + "!"
  RETURN LEN(s$)
END FUNCTION

FUNCTION Capital (s$)
  s${0} = s${0} - 32
  RETURN s${0}
END FUNCTION

FUNCTION Wrap$ (s$, n)
  RETURN LEFT$("((((", n) + s$ + RIGHT$("))))", n)
END FUNCTION

FUNCTION DCOMPLEX Square (DCOMPLEX z)
  RETURN z * z
END FUNCTION
