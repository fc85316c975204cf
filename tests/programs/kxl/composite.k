' Composite data arrays of the extended library: records written as text and to a file, read back, and refused.
' also with: -go
CONSOLE
TYPE ITEM
  UBYTE .flag
  DOUBLE .value
  STRING * 5 .name
  USHORT .count
END TYPE
IMPORT "kxl"
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Show (ITEM b[])

FUNCTION Entry ()
  ITEM items[], back[], none[]
  SLONG numbers[], grid[]
  DIM numbers[1]
  DIM grid[1, 1]
  DIM items[1]
  items[0].flag = 1 : items[0].value = 2.5 : items[0].name = "C:\\n" : items[0].count = 7
  items[1].flag = 255 : items[1].value = -1 : items[1].name = "a,b{}" : items[1].count = 65535
  layout$ = "TYPE,UBYTE,DOUBLE,STRING*5,USHORT"
  ' The text, with braces and a line break after each record, comes back as it was
  PRINT KstSaveCompositeDataArray(@items[], @t$, layout$, 1, 1, @code); code; LEN(t$); KstTally(t$, CHR$(13) + CHR$(10))
  PRINT LEFT$(t$, 15)
  DIM back[0]
  PRINT KstLoadCompositeDataArray(@back[], t$, layout$, @code); code; UBOUND(back[])
  Show (@back[])
  ' A file keeps the backslash, also with a type text in lower case
  PRINT KstSaveCompositeDataArray(@items[], "my items.txt", LCASE$(layout$), 0, 0, @code); code
  KstLoadString ("my items.txt", @t$)
  PRINT LEFT$(t$, 15)
  DIM back[0]
  PRINT KstLoadCompositeDataArray(@back[], "my items.txt", LCASE$(layout$), @code); code; UBOUND(back[])
  Show (@back[])
  ' Refusals, each with its code
  PRINT KstSaveCompositeDataArray(@items[], @t$, "", 0, 0, @code); code;
  PRINT KstSaveCompositeDataArray(@none[], @t$, layout$, 0, 0, @code); code;
  PRINT KstSaveCompositeDataArray(@items[], @t$, "RECORD,UBYTE", 0, 0, @code); code;
  PRINT KstSaveCompositeDataArray(@items[], @t$, "TYPE,SCOMPLEX", 0, 0, @code); code;
  PRINT KstSaveCompositeDataArray(@items[], @t$, "TYPE,UBYTE,WORD", 0, 0, @code); code;
  PRINT KstSaveCompositeDataArray(@items[], @t$, "PACKED,UBYTE,DOUBLE,STRING*5,USHORT", 0, 0, @code); code;
  PRINT KstSaveCompositeDataArray(@items[], @t$, "TYPE,STRING*0", 0, 0, @code); code;
  PRINT KstSaveCompositeDataArray(@numbers[], @t$, "TYPE,SLONG", 0, 0, @code); code;
  PRINT KstLoadCompositeDataArray(@grid[], "1,2", "TYPE,SLONG", @code); code
  PRINT KstLoadCompositeDataArray(@back[], "", layout$, @code); code;
  PRINT KstLoadCompositeDataArray(@back[], "missing.txt", layout$, @code); code;
  PRINT KstLoadCompositeDataArray(@back[], "{1,2", layout$, @code); code;
  PRINT KstLoadCompositeDataArray(@back[], "1,2,3", layout$, @code); code;
  PRINT KstLoadCompositeDataArray(@back[], "1,2,3,4", "TYPE,UBYTE,WORD", @code); code; UBOUND(back[])
END FUNCTION

' Prints the fields of both records.
FUNCTION Show (ITEM b[])
  PRINT b[0].flag; SLONG(b[0].value * 2); " "; LEFT$(b[0].name, 4); b[0].count; b[1].flag; SLONG(b[1].value); " "; b[1].name; b[1].count
END FUNCTION
