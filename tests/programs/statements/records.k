' Records as a program keeps them: nested TYPEs, a union read through its other members, arrays of records
' grown with REDIM, STATIC and SHARED records, SWAP of records and of their members, and records written to a
' file as one block and read back.
' also with: -bc -go
CONSOLE
TYPE POINT
  SLONG .x
  SLONG .y
END TYPE
TYPE RECT
  POINT .topLeft
  POINT .bottomRight
  STRING * 8 .label
END TYPE
TYPE WORD
  UNION
    ULONG .whole
    UBYTE .bytes[3]
    USHORT .halves[1]
  END UNION
END TYPE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Area (RECT r)
DECLARE FUNCTION Grow (RECT r, n)
DECLARE FUNCTION NextId ()
DECLARE FUNCTION Describe$ (POINT p)

FUNCTION Entry ()
  RECT box, other, shapes[]
  WORD w
  POINT a, b

  box.topLeft.x = 1 : box.topLeft.y = 2
  box.bottomRight.x = 11 : box.bottomRight.y = 7
  box.label = "box"
  PRINT Area (box); " "; TRIM$(box.label); LEN(box.label)

  other = box
  Grow (@other, 2)
  PRINT Area (box); Area (other); other.topLeft.x; other.bottomRight.y

  w.whole = 0x11223344
  PRINT HEX$(w.bytes[0]); " "; HEX$(w.bytes[3]); " "; HEX$(w.halves[1])
  w.bytes[0] = 0xFF
  PRINT HEX$(w.whole)

  ' An array of records that grows one at a time, as a list would.
  n = 0
  FOR i = 1 TO 5
    REDIM shapes[n]
    shapes[n].topLeft.x = i
    shapes[n].bottomRight.x = i * 3
    shapes[n].bottomRight.y = i
    shapes[n].label = "s" + STRING$(i)
    INC n
  NEXT i
  total = 0
  FOR i = 0 TO UBOUND(shapes[])
    total = total + Area (shapes[i])
  NEXT i
  PRINT UBOUND(shapes[]); total; " "; TRIM$(shapes[4].label)

  SWAP shapes[0], shapes[4]
  PRINT TRIM$(shapes[0].label); " "; TRIM$(shapes[4].label); shapes[0].bottomRight.x
  SWAP shapes[1].label, shapes[2].label
  PRINT TRIM$(shapes[1].label); TRIM$(shapes[2].label)
  a.x = 1 : a.y = 2 : b.x = 3 : b.y = 4
  SWAP a, b
  PRINT Describe$ (a); Describe$ (b)
  SWAP a.x, a.y
  PRINT Describe$ (a)

  PRINT NextId (); NextId (); NextId ()

  f = OPEN ("records.bin", 4)
  WRITE [f], shapes[]
  CLOSE (f)
  REDIM shapes[]
  DIM shapes[4]
  f = OPEN ("records.bin", 0)
  PRINT LOF(f)
  READ [f], shapes[]
  CLOSE (f)
  PRINT TRIM$(shapes[0].label); TRIM$(shapes[3].label); shapes[3].bottomRight.x
END FUNCTION

FUNCTION Area (RECT r)
  RETURN (r.bottomRight.x - r.topLeft.x) * (r.bottomRight.y - r.topLeft.y)
END FUNCTION

' Widens the rectangle by n on every side.
FUNCTION Grow (RECT r, n)
  r.topLeft.x = r.topLeft.x - n
  r.topLeft.y = r.topLeft.y - n
  r.bottomRight.x = r.bottomRight.x + n
  r.bottomRight.y = r.bottomRight.y + n
END FUNCTION

FUNCTION NextId ()
  STATIC POINT last
  last.x = last.x + 1
  last.y = last.y + last.x
  RETURN last.y
END FUNCTION

FUNCTION Describe$ (POINT p)
  RETURN "(" + STRING$(p.x) + "," + STRING$(p.y) + ")"
END FUNCTION
