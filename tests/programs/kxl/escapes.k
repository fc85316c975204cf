' Back strings and UTF-16 texts of the extended library: escaping, decoding, arrays of both, and texts read by address.
' also with: -go
CONSOLE
IMPORT "kxl"
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Codes$ (text$)

FUNCTION Entry ()
  STRING plain$[], escaped$[], back$[]
  UBYTE marks[]
  bytes$ = CHR$(0) + CHR$(9) + CHR$(34) + CHR$(92) + CHR$(127) + CHR$(255) + CHR$(13) + CHR$(10)
  PRINT Codes$(KstBinStringToBackString$(bytes$))
  PRINT Codes$(KstBinStringToBackStringNL$(bytes$))
  PRINT Codes$(KstBackStringToBinString$("\\A\\V\\W\\z\\0\\o777\\o9\\x4G\\xG\\e\\d\\"))
  PRINT "["; KstBinStringToBackString$(""); "]["; KstBackStringToBinString$(""); "]"
  ' The marks say which bytes are escaped
  DIM marks[255]
  marks[65] = 1 : marks[92] = 1
  PRINT KstBinStringToBackStringThese$("A" + CHR$(9) + "B\\", @marks[])
  ' Arrays both ways, an empty element included
  DIM plain$[2]
  plain$[0] = "tab" + CHR$(9) : plain$[2] = CHR$(92) + CHR$(10)
  PRINT KstBinArrayToBackArray(@plain$[], @escaped$[]); UBOUND(escaped$[]); " "; escaped$[0]; " "; escaped$[2]; LEN(escaped$[1])
  PRINT KstBackArrayToBinArray(@escaped$[], @back$[]); UBOUND(back$[]); back$[0] = plain$[0]; back$[2] = plain$[2]
  PRINT KstBackArrayToBinArray(@escaped$[], @escaped$[]); escaped$[2] = plain$[2]
  ' UTF-16, read back through its address
  u$ = KstAnsiToUnicode$("A" + CHR$(233))
  PRINT Codes$(u$); KstUnicodeLen(&u$); " "; KstUnicodeToAnsi$(&u$) = "A" + CHR$(233)
  wide$ = "A" + CHR$(0) + CHR$(1) + CHR$(1) + CHR$(0) + CHR$(0)
  PRINT KstUnicodeLen(&wide$); " ["; KstUnicodeToAnsi$(&wide$); "]"; LEN(KstAnsiToUnicode$(""))
END FUNCTION

' The byte values of a text, each after a blank.
FUNCTION Codes$ (text$)
  FOR i = 1 TO LEN(text$)
    out$ = out$ + " " + STR$(ASC(text$, i))
  NEXT i
  RETURN out$
END FUNCTION
