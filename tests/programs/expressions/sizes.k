' The sizes, types and bounds of values, the bit-moving intrinsics, and FORMAT$.
CONSOLE
PROGRAM "sizes"
VERSION "1.2"
TYPE Rec
  SLONG .a
  STRING * 10 .name
  DOUBLE .d[3]
END TYPE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  Rec r
  DIM a&[4]
  DIM m&[3, 5]
  DIM s$[2]
  x# = 0
  g$$ = 0
  t$ = "abcdef"
  s$[1] = "xyz"
  PRINT SIZE(DOUBLE) + SIZE(g$$) * 10 + SIZE(5) * 100
  PRINT SIZE(Rec) + SIZE(Rec.name) * 1000
  PRINT SIZE(Rec.d[]) + SIZE(Rec.d[1]) * 1000
  PRINT LEN(t$) + LEN("ab") * 10 + LEN(t$ + t$) * 100
  PRINT LEN(s$[1]) + LEN(s$[0]) * 10
  PRINT SIZE(a&[]) + SIZE(s$[]) * 100
  PRINT TYPE(x#) + TYPE(5) * 100 + TYPE(t$) * 10000
  PRINT TYPE(a&[]) + TYPE(Rec) * 100
  PRINT UBOUND(a&[]) + UBOUND(t$) * 10 + UBOUND(s$[]) * 100
  PRINT TYPE(r.d[1]) + TYPE(r.a) * 100 + TYPE(r.name) * 10000
  PRINT UBOUND(m&[2,]) + UBOUND(s$[1]) * 10 + UBOUND(s$[0]) * 100
  PRINT SIZE(m&[2,]) + TYPE(m&[1,]) * 100 + TYPE(s$[1]) * 10000 + TYPE(s$[2]) * 1000000
  PRINT BITFIELD(3, 5) + ROTATEL(1, 4) * 1000
  PRINT ROTATER(1, 1)
  PRINT DHIGH(1.5#) + DLOW(1.5#)
  PRINT KMAKE(1.0!)
  PRINT GIANT(DMAKE(0x3FF80000, 0) * 2) + GIANT(SMAKE(0x40000000)) * 10
  PRINT HIGH1(0x50) + HIGH0(0xF0) * 100
  PRINT PROGRAM$(0) + " " + VERSION$(0)
  PRINT FORMAT$("###.##", 3.14159#) + "|" + FORMAT$("####", 42)
END FUNCTION
