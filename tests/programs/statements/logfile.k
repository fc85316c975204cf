' A log kept in a text file across opens: lines written, the file opened again for reading and writing to add at
' its end, read back into a string array until EOF, and numbered records read at any position with SEEK.
' (A comma after "step 1", already of even length, pads it with two blanks.)
CONSOLE
TYPE ENTRY
  SLONG .number
  STRING * 5 .word
END TYPE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION AddLine (name$, text$)
DECLARE FUNCTION ReadAll (name$, STRING lines[])

FUNCTION Entry ()
  STRING lines[]
  ENTRY e
  f = OPEN ("log.txt", 3)
  PRINT [f], "start"
  FOR i = 1 TO 3
    PRINT [f], "step"; i, "of"; 3
  NEXT i
  CLOSE (f)
  AddLine ("log.txt", "appended")
  n = ReadAll ("log.txt", @lines[])
  PRINT n; UBOUND(lines[])
  FOR i = 0 TO n - 1
    PRINT i; ": "; lines[i]
  NEXT i

  f = OPEN ("entries.bin", 4)
  FOR i = 0 TO 4
    e.number = i * 11
    e.word = "w" + STRING$(i)
    WRITE [f], e
  NEXT i
  PRINT LOF (f); POF (f)
  SEEK (f, 2 * SIZE(e))
  READ [f], e
  PRINT e.number; " "; TRIM$(e.word); POF (f)
  SEEK (f, 0)
  READ [f], e
  PRINT e.number; " "; TRIM$(e.word)
  CLOSE (f)
END FUNCTION

FUNCTION AddLine (name$, text$)
  f = OPEN (name$, 2)
  SEEK (f, LOF (f))
  PRINT [f], text$
  CLOSE (f)
END FUNCTION

FUNCTION ReadAll (name$, STRING lines[])
  f = OPEN (name$, 0)
  IF f < 0 THEN RETURN 0
  DIM lines[7]
  count = 0
  DO WHILE EOF (f) = 0
    IF count > UBOUND(lines[]) THEN REDIM lines[count * 2]
    lines[count] = INFILE$ (f)
    INC count
  LOOP
  CLOSE (f)
  REDIM lines[count - 1]
  RETURN count
END FUNCTION
