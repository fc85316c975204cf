' More intrinsics: files, sets of characters, justification, clipping, bit fields, errors and console input.
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION SLONG Triple (SLONG n)

FUNCTION Entry ()
  FUNCADDR SLONG fp (SLONG)
  f = OPEN("scratch.txt", 4)
  PRINT f
  PRINT [f], "abc"
  x = SEEK(f, 0)
  PRINT LOF(f) + POF(f) * 1000
  PRINT INFILE$(f) + "|"
  PRINT CLOSE(f)
  PRINT INCHR("hello", "lo") + RINCHR("hello", "lo") * 10 + INSTRI("Hello", "LL") * 100
  PRINT "[" + LJUST$("ab", 4) + "][" + RJUST$("ab", 4) + "][" + CJUST$("ab", 6) + "]"
  PRINT LCLIP$("abcdef", 2) + " " + RCLIP$("abcdef", 2) + " " + LCLIP$("abcdef")
  PRINT GIANT(ROUNDNE(2.5)) + GIANT(ROUNDNE(3.5)) * 10
  PRINT EXTU(0x1234, 8, 4) + EXTU(0x1234, BITFIELD(8, 4)) * 1000
  PRINT EXTS(0xF0, 4, 4)
  PRINT SET(0, 4, 8) + CLR(0xFFFF, 4, 8) * 10000
  PRINT MAKE(5, 3, 4)
  s! = 2
  PRINT SET(s!, 1, 31) + EXTU(s!, 8, 23) * 10
  PRINT ERROR(5) + ERROR(-1) * 10 + ERROR(0) * 100 + ERROR(-1) * 1000
  t$ = "abc" + NULL$(3)
  PRINT CSIZE(t$) + LEN(t$) * 10
  PRINT CSIZE$(t$) + CSTRING$(&t$) + "|"
  fp = FUNCADDRESS(Triple())
  PRINT @fp(4) + LIBRARY(0)
  PRINT INLINE$("") + "!"
  PRINT QUIT(0)
  PRINT "not reached"
END FUNCTION

FUNCTION SLONG Triple (SLONG n)
  RETURN n * 3
END FUNCTION
