' Records inside records inside arrays, reached with computed subscripts at every level, and read by functions
' that get the whole array or one member's value.
' also with: -bc
CONSOLE
TYPE Cell
  SSHORT .v[3]
  UBYTE .mark
END TYPE
TYPE Row
  STRING * 3 .name
  Cell .cells[1]
  GIANT .total
END TYPE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION GIANT RowSum (Row rows[], r)
DECLARE FUNCTION Twice (x)

FUNCTION Entry ()
  Row rows[]
  DIM rows[2]
  rows[1].name = "mid"
  rows[1].cells[0].v[2] = 7
  rows[1].cells[1].v[3] = -2
  rows[1].cells[1].mark = 200
  rows[2].total = 9000000000
  i = 1
  j = 2
  PRINT rows[i].cells[i - 1].v[j] * rows[j - 1].cells[i].v[j + 1] + rows[i].cells[1].mark
  PRINT RowSum(@rows[], i) + rows[j].total \ 1000
  PRINT Twice(rows[i].cells[0].v[Twice(1)]) + LEN(rows[i].name + rows[0].name) * 100
  PRINT rows[i].name + STR$(rows[i].cells[1].mark{4, 4}) + STR$(rows[i].cells[1].v[3]{{4, 0}})
END FUNCTION

FUNCTION GIANT RowSum (Row rows[], r)
  RETURN rows[r].cells[0].v[2] + rows[r].cells[1].v[3] + rows[r].total
END FUNCTION

FUNCTION Twice (x)
  RETURN x * 2
END FUNCTION
