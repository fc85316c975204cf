' A value that changes type lands converted to the type of its place, and one that does not fit that type raises the
' integer overflow instead of landing cut short: type-name conversions, variables, elements and members of every
' width, a record-array element and a nested record, arguments by value and by reference, and function results.
' Each case is one line: its number, then the value that landed, or "overflow".
' also with: -go
CONSOLE
IMPORT "kst"
TYPE TRYINFO
  SLONG .w[20]
END TYPE
TYPE WIDTHS
  SBYTE .sb
  UBYTE .ub
  SSHORT .ss
  USHORT .us
  SLONG .sl
  ULONG .ul
  GIANT .g
END TYPE
TYPE OUTER
  SLONG .first
  WIDTHS .inner
END TYPE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Try$ (k)
DECLARE FUNCTION Show (n)
DECLARE FUNCTION Keep (UBYTE b)
DECLARE FUNCTION SetTo (n, v)
DECLARE FUNCTION UBYTE Byte (SLONG n)
DECLARE FUNCTION Back (GIANT h)

FUNCTION Entry ()
  FOR k = 1 TO 60
    PRINT k; " "; Try$(k)
  NEXT k
END FUNCTION

' KstTry gives up the attempt at the fault; the catch finds the overflow's number 19 in the record.
FUNCTION Try$ (k)
  TRYINFO info
  UBYTE ub[]
  SBYTE sb[]
  SSHORT ss[]
  USHORT us[]
  SLONG sl[]
  ULONG ul[]
  GIANT ga[]
  WIDTHS w
  WIDTHS list[]
  OUTER o
  UBYTE b
  SSHORT s
  ULONG u
  GIANT g
  DOUBLE d
  SINGLE f
  DIM ub[2], sb[2], ss[2], us[2], sl[2], ul[2], ga[2], list[2]
  r$ = "nothing"
  result = KstTry (SUBADDRESS(Attempt), SUBADDRESS(Caught), &info)
  RETURN r$

  SUB Attempt
    SELECT CASE k
      ' Type names
      CASE 1 : n = 300 : r$ = STRING$(UBYTE(n))
      CASE 2 : n = 255 : r$ = STRING$(UBYTE(n))
      CASE 3 : n = 300 : r$ = STRING$(SBYTE(n - 100))
      CASE 4 : n = 300 : r$ = STRING$(SBYTE(n - 428))
      CASE 5 : n = 32768 : r$ = STRING$(SSHORT(n))
      CASE 6 : n = -1 : r$ = STRING$(USHORT(n))
      CASE 7 : n = 65535 : r$ = STRING$(USHORT(n))
      CASE 8 : u = 4294967295 : r$ = STRING$(SBYTE(u))
      CASE 9 : g = -9000000000 : r$ = STRING$(KLONG(g))
      CASE 10 : g = -2147483648 : r$ = STRING$(KLONG(g))
      CASE 11 : d = 3e9 : r$ = STRING$(ULONG(d))
      CASE 12 : d = -1 : r$ = STRING$(ULONG(d))
      CASE 13 : d = 1e10 : r$ = STRING$(SLONG(d))
      CASE 14 : d = 255.6 : r$ = STRING$(UBYTE(d))
      CASE 15 : d = -128.4 : r$ = STRING$(SBYTE(d))
      ' Variables
      CASE 16 : n = 300 : b = n : r$ = STRING$(b)
      CASE 17 : g = -9000000000 : n = g : r$ = STRING$(n)
      CASE 18 : d = 40000 : s = d : r$ = STRING$(s)
      CASE 19 : d = -32768 : s = d : r$ = STRING$(s)
      CASE 20 : d = 4294967295 : u = d : r$ = STRING$(u)
      CASE 21 : d = 4294967296 : u = d : r$ = STRING$(u)
      ' Array elements
      CASE 22 : d = 300 : ub[0] = d : r$ = STRING$(ub[0])
      CASE 23 : g = 300 : ub[1] = g : r$ = STRING$(ub[1])
      CASE 24 : g = 255 : ub[1] = g : r$ = STRING$(ub[1])
      CASE 25 : n = -129 : sb[0] = n : r$ = STRING$(sb[0])
      CASE 26 : g = 40000 : ss[0] = g : r$ = STRING$(ss[0])
      CASE 27 : f = 65535 : us[0] = f : r$ = STRING$(us[0])
      CASE 28 : n = -1 : us[0] = n : r$ = STRING$(us[0])
      CASE 29 : g = 3000000000 : sl[0] = g : r$ = STRING$(sl[0])
      CASE 30 : g = 4294967295 : ul[0] = g : r$ = STRING$(ul[0])
      CASE 31 : n = -1 : ul[0] = n : r$ = STRING$(ul[0])
      CASE 32 : d = 1e15 : ga[0] = d : r$ = STRING$(ga[0])
      ' Members of a plain record, of a record-array element and of a nested record
      CASE 33 : d = 200.2 : w.sl = d : r$ = STRING$(w.sl)
      CASE 34 : w.sl = 2.5 : r$ = STRING$(w.sl)
      CASE 35 : d = -3e12 : w.g = d : r$ = STRING$(w.g)
      CASE 36 : d = 255 : w.ub = d : r$ = STRING$(w.ub)
      CASE 37 : d = 256 : w.ub = d : r$ = STRING$(w.ub)
      CASE 38 : g = 40000 : w.ss = g : r$ = STRING$(w.ss)
      CASE 39 : n = 65536 : w.us = n : r$ = STRING$(w.us)
      CASE 40 : f = -128 : w.sb = f : r$ = STRING$(w.sb)
      CASE 41 : f = 2.5 : list[1].sl = f : r$ = STRING$(list[1].sl)
      CASE 42 : d = -1 : list[1].ub = d : r$ = STRING$(list[1].ub)
      CASE 43 : d = -32769 : o.inner.ss = d : r$ = STRING$(o.inner.ss)
      CASE 44 : g = 65535 : o.inner.us = g : r$ = STRING$(o.inner.us)
      ' Arguments by value and by reference
      CASE 45 : g = -9000000000 : r$ = STRING$(Show(g))
      CASE 46 : g = 2147483647 : r$ = STRING$(Show(g))
      CASE 47 : n = 300 : r$ = STRING$(Keep(n))
      CASE 48 : n = 200 : r$ = STRING$(Keep(n))
      CASE 49 : g = 5000000000 : SetTo (@g, 1) : r$ = STRING$(g)
      CASE 50 : b = 7 : SetTo (@b, 300) : r$ = STRING$(b)
      CASE 51 : b = 7 : SetTo (@b, 200) : r$ = STRING$(b)
      CASE 52 : g = 1 : SetTo (@g, -5) : r$ = STRING$(g)
      ' Results
      CASE 53 : r$ = STRING$(Byte(300))
      CASE 54 : r$ = STRING$(Byte(255))
      CASE 55 : r$ = STRING$(Back(-7))
      CASE 56 : r$ = STRING$(Back(9000000000))
      ' A type name of a text, which the run-time converts by the same rules
      CASE 57 : r$ = STRING$(SLONG("1e10"))
      ' GIANT from floating: its most negative value converts, a value beyond its range does not
      CASE 58 : d = -9223372036854775808 : g = d : r$ = STRING$(g)
      CASE 59 : d = 1e19 : w.g = d : r$ = STRING$(w.g)
      CASE 60 : d = -1e30 : r$ = STRING$(GIANT(d))
    END SELECT
  END SUB
  SUB Caught
    info.w[4] = 0
    r$ = "fault" + STRING$(info.w[0])
    IF info.w[0] = 19 THEN r$ = "overflow"
  END SUB
END FUNCTION

FUNCTION Show (n)
  RETURN n
END FUNCTION

FUNCTION Keep (UBYTE b)
  RETURN b
END FUNCTION

FUNCTION SetTo (n, v)
  n = v
END FUNCTION

FUNCTION UBYTE Byte (SLONG n)
  RETURN n
END FUNCTION

' A function of the default type, KLONG.
FUNCTION Back (GIANT h)
  RETURN h
END FUNCTION
