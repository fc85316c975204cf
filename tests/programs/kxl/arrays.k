' Counted strings and raw bytes on file numbers, and the array, search, sort, escape and trim functions of the extended library.
' also with: -go
CONSOLE
IMPORT "kxl"
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Show (result, lines$[])
DECLARE FUNCTION Letters$ ()

FUNCTION Entry ()
  STRING lines$[], none$[], copy$[]
  SLONG counts[], order[], values[], nothing[]
  USHORT shorts[]
  DOUBLE m#[], c#[]
  SLONG keep[]
  UBYTE bytes[]
  ' Counted strings: an empty one, a short one, then counts that the file cannot hold
  f = OPEN ("counted bin", 3)
  PRINT KstWriteString(f, ""); KstWriteString(f, "abc"); LOF(f)
  DIM counts[1]
  counts[0] = -5 : counts[1] = 2000000000
  PRINT KstBinWrite(f, &counts[0], 8); KstBinWrite(f, &counts[0], 0); KstBinWrite(99, &counts[0], 4); ERROR(-1)
  CLOSE (f)
  f = OPEN ("counted bin", 0)
  t$ = "old"
  PRINT KstReadString(f, @t$); LEN(t$); KstReadString(f, @t$); " "; t$
  PRINT KstReadString(f, @t$); LEN(t$); KstReadString(f, @t$); LEN(t$); KstReadString(f, @t$)
  CLOSE (f)
  ' Deleting lines
  FOR first = -1 TO 4
    KstStringToStringArray (Letters$(), @lines$[])
    Show (KstDeleteLines(@lines$[], first, 2), @lines$[])
  NEXT first
  Show (KstDeleteLines(@lines$[], 0, 0), @lines$[])
  Show (KstDeleteLines(@lines$[], 0, 9), @lines$[])
  ' Copying arrays: a tree of doubles, a null one and one onto itself
  DIM m#[1, 2]
  m#[1, 2] = 1.5
  PRINT KstCopyArray(@m#[], @c#[]); UBOUND(c#[]); UBOUND(c#[1, ]); KstIsDataDimension(@m#[]); KstIsDataDimension(@none$[])
  c#[1, 2] = 4
  PRINT SLONG(m#[1, 2] * 2); SLONG(c#[1, 2])
  PRINT KstCopyArray(@nothing[], @counts[]); ERROR(-1); UBOUND(counts[])
  KstStringToStringArray ("x" + CHR$(10) + "y", @lines$[])
  Show (KstCopyArray(@lines$[], @lines$[]), @lines$[])
  ' Finding in lines
  KstStringToStringArray ("dog" + CHR$(10) + "concat" + CHR$(10) + "cat", @lines$[])
  line = 0 : column = 0
  PRINT KstFindArray(0, @lines$[], "cat", @line, @column, @found); line; column; found
  line = 0 : column = 0
  PRINT KstFindArray(4, @lines$[], "cat", @line, @column, @found); line; column; found
  line = 99 : column = 0
  PRINT KstFindArray(1, @lines$[], "o", @line, @column, @found); line; column; found
  line = -3 : column = 2
  PRINT KstFindArray(0, @lines$[], "o", @line, @column, @found); line; column; found
  KstStringToStringArray ("say hello" + CHR$(10) + "world ok", @lines$[])
  line = 0 : column = 0
  PRINT KstFindArray(2, @lines$[], "HELLO" + CHR$(10) + "World", @line, @column, @found); line; column; found
  ' Replacing across lines
  KstStringToStringArray ("ab" + CHR$(10) + "cd" + CHR$(10) + "ef", @lines$[])
  line = 0 : column = 0
  PRINT KstReplaceArray(0, @lines$[], "b" + CHR$(10) + "c", "X" + CHR$(10) + "Y", @line, @column, @found); found;
  Show (0, @lines$[])
  line = 0 : column = 0
  PRINT KstReplaceArray(0, @lines$[], "X" + CHR$(10) + "Yd" + CHR$(10) + "e", "-", @line, @column, @found); found;
  Show (0, @lines$[])
  ' Sorting with an index array, and a short range
  KstStringToStringArray ("b" + CHR$(10) + "a" + CHR$(10) + "b" + CHR$(10) + "a", @lines$[])
  DIM order[3]
  PRINT KstQuickSort(@lines$[], @order[], 0, 3, 0); order[0]; order[1]; order[2]; order[3];
  Show (0, @lines$[])
  KstStringToStringArray ("b" + CHR$(10) + "a" + CHR$(10) + "b" + CHR$(10) + "a", @lines$[])
  PRINT KstQuickSort(@lines$[], @order[], 0, 3, 1); order[0]; order[1]; order[2]; order[3];
  Show (0, @lines$[])
  DIM values[2]
  values[0] = 9 : values[1] = 8 : values[2] = 7
  PRINT KstQuickSort(@values[], @nothing[], 1, 2, 0); values[0]; values[1]; values[2]
  PRINT KstQuickSort(@values[], @nothing[], 0, 2, 3); values[0]; values[1]; values[2]
  DIM shorts[2]
  shorts[0] = 65535 : shorts[1] = 2 : shorts[2] = 40000
  PRINT KstQuickSort(@shorts[], @nothing[], 0, 2, 1); shorts[0]; shorts[1]; shorts[2]
  DIM m#[1, 1]
  PRINT KstQuickSort(@m#[], @nothing[], 0, 1, 0); ERROR(-1)
  PRINT KstQuickSort(@values[], @order[], 1, 1, 0); order[0]; order[1]; order[2]
  ' Escapes, and trims by a table of the bytes that stay
  PRINT KstBackStringToBinString$("\\x41\\xG\\o101\\"); " "; LEN(KstAnsiToUnicode$("AB")); " "; KstCreateDoubleImage$(2.0#)
  DIM keep[255]
  FOR i = 0 TO 255 : keep[i] = 1 : NEXT i
  keep[32] = 0
  t$ = "  a " + CHR$(9) + "  "
  PRINT KstRTRIM(@t$, @keep[]); LEN(t$); KstLTRIM(@t$, @keep[]); LEN(t$)
  DIM bytes[255]
  PRINT KstTRIM(@t$, @bytes[]); LEN(t$)
  t$ = ""
  PRINT KstLTRIM(@t$, @keep[]); KstRTRIM(@t$, @keep[]); KstTRIM(@t$, @keep[])
END FUNCTION

' The six lines a to f, joined by line feeds.
FUNCTION Letters$ ()
  RETURN "a" + CHR$(10) + "b" + CHR$(10) + "c" + CHR$(10) + "d" + CHR$(10) + "e" + CHR$(10) + "f"
END FUNCTION

' Prints a result, the upper bound and the elements joined with bars.
FUNCTION Show (result, lines$[])
  KstStringArrayToString (@lines$[], @text$)
  KstTranslateChars (@text$, CHR$(10), "|")
  PRINT result; UBOUND(lines$[]); " "; text$
END FUNCTION
