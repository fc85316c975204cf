' File records of the extended library's listing, read through a TYPE laid out as the system's find record.
' also with: -go
CONSOLE
TYPE FOUND
  ULONG .attributes
  ULONG .created
  ULONG .createdHigh
  ULONG .accessed
  ULONG .accessedHigh
  ULONG .written
  ULONG .writtenHigh
  ULONG .sizeHigh
  ULONG .sizeLow
  ULONG .reserved0
  ULONG .reserved1
  STRING * 260 .name
  STRING * 14 .shortName
  USHORT .pad
END TYPE
IMPORT "kxl"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  STRING names$[]
  FOUND records[]
  PRINT KstMakeDirectory("a dir"); KstMakeDirectory("a dir\\sub"); KstSaveString("a dir\\run.EXE", "12345")
  PRINT KstGetFilesAndAttributes("a dir\\*", -1, @names$[], @records[]); UBOUND(names$[]); UBOUND(records[])
  FOR i = 0 TO UBOUND(names$[])
    IF names$[i] = "run.EXE" THEN PRINT records[i].sizeLow; records[i].attributes AND 4112; " "; LEFT$(records[i].name, 8)
    IF names$[i] = "sub" THEN PRINT records[i].attributes AND 4112; " "; LEFT$(records[i].name, 4)
  NEXT i
  PRINT KstGetFilesAndAttributes("a dir\\*", 16, @names$[], @records[]); UBOUND(records[]); " "; names$[0]
  PRINT KstGetFilesAndAttributes("a dir\\*.none", -1, @names$[], @records[]); UBOUND(names$[]); UBOUND(records[])
  PRINT KstGetFilesAndAttributes("a dir\\*", 16, @names$[], @records[]); KstGetFilesAndAttributes("", -1, @names$[], @records[]); UBOUND(names$[]); UBOUND(records[])
END FUNCTION
