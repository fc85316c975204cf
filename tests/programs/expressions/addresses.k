' "&" and "&&" on every kind of place, read back through typed reads: locals, statics, shared and external
' variables, parameters, strings, composites and their members, elements of number, string and record arrays,
' the arrays themselves, literals and constants.
' also with: -bc
CONSOLE
TYPE PT
  SLONG .x
  SLONG .y
  STRING * 4 .tag
END TYPE
$$WORD$ = "word"
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Param (p, q$)
SHARED sh

FUNCTION Entry ()
  SHARED sh
  STATIC st
  PT r
  PT rs[]
  DIM a&[4]
  DIM t$[2]
  DIM rs[2]
  x = 11 : st = 22 : sh = 33 : #sx = 44 : ##ex = 55
  s$ = "hello"
  r.x = 66 : r.y = 77
  a&[3] = 88
  t$[1] = "zed"
  rs[1].y = 99
  PRINT SLONGAT(&x); SLONGAT(&st); SLONGAT(&sh); SLONGAT(&#sx); SLONGAT(&##ex)
  PRINT CHR$(UBYTEAT(&s$)); SLONGAT(&&s$) = &s$; SLONGAT(&s$, -8)
  PRINT SLONGAT(&r.y); SLONGAT(&r); &r.y - &r; SLONGAT(&r, 4)
  PRINT SLONGAT(&a&[3]); &a&[3] - &a&[0]; SLONGAT(&a&[], 12); SLONGAT(&&a&[]) = &a&[]
  PRINT CHR$(UBYTEAT(&t$[1], 2)); SLONGAT(&&t$[1]) = &t$[1]; &t$[1] + 0 = &t$[1]
  PRINT SLONGAT(&rs[1].y); &rs[1].y - &rs[0].x
  PRINT CHR$(UBYTEAT(&"abc", 1)); CHR$(UBYTEAT(&$$WORD$, 3))
  PRINT Param(5, "pq")
  p = &x
  SLONGAT(p) = 123
  PRINT x
END FUNCTION

FUNCTION Param (p, q$)
  RETURN SLONGAT(&p) * 100 + UBYTEAT(&q$, 1)
END FUNCTION
