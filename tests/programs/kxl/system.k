' Dates, the log file, dynamic calls and system information of the extended library.
' also with: -go
CONSOLE
IMPORT "kxl"
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Listed (entry$)

FUNCTION Entry ()
  STRING args$[], none$[], lines$[]
  SLONG noArgs[], callArgs[]
  UBYTE byteArgs[]
  GIANT fileTime, g
  ' File times and date fields
  PRINT KstFileTimeToDateAndTime(0, @y, @mo, @d, @h, @mi, @s, @ns); y; mo; d; h; mi; s; ns
  PRINT KstDateAndTimeToFileTime(1601, 1, 1, 0, 0, 0, 0, @fileTime); fileTime
  PRINT KstDateAndTimeToFileTime(2024, 3, 7, 14, 5, 9, 999999, @fileTime); fileTime
  PRINT KstFileTimeToDateAndTime(fileTime + 10000, @y, @mo, @d, @h, @mi, @s, @ns); y; mo; d; h; mi; s; ns
  PRINT KstDateAndTimeToFileTime(2024, 13, 7, 14, 5, 9, 0, @fileTime); fileTime
  ' Formatted texts: a negative layout keeps its text, layouts out of range fall back to 0
  date$ = "kept"
  PRINT KstGetDateAndTimeFormatted(2, -1, @date$, 15, @time$); " "; date$; LEN(time$); " "; RIGHT$(time$, 4)
  PRINT KstGetDateAndTimeFormatted(0, 13, @date$, 6, @time$); LEN(date$); LEN(time$); " "; RIGHT$(time$, 4)
  t$ = date$ + " " + time$
  KstTranslateChars (@t$, "0123456789", "9999999999")
  PRINT MID$(t$, 1, 11); MID$(t$, 12, 5); MID$(t$, 19, 1) = "M"
  ' The log: the first call starts its file afresh, later ones append to any file
  PRINT KstSaveString("x 2.log", "old" + CHR$(10))
  PRINT KstLog("a", 1, "x 1.log"); KstLog("b", 0, "x 1.log"); KstLog("c", 1, "x 2.log")
  KstLoadString ("x 1.log", @t$)
  KstTranslateChars (@t$, "0123456789" + CHR$(10), "9999999999|")
  PRINT t$
  KstLoadString ("x 2.log", @t$)
  KstTranslateChars (@t$, CHR$(10), "|")
  PRINT t$
  ' Dynamic calls
  PRINT KstCall(" GetTickCount ", "", @noArgs[]) <> 0; KstCall("NoSuchFunctionAnywhere", "", @noArgs[]); KstCall("GetTickCount", "nolib.dll", @noArgs[])
  ' Element 0 is the first argument, a name may lack its "A", and narrow elements are refused
  DIM callArgs[2]
  callArgs[0] = 6 : callArgs[1] = 7 : callArgs[2] = 2
  hello$ = "hello"
  DIM byteArgs[2]
  PRINT KstCall("MulDiv", "kernel32.dll", @callArgs[]); KstCall("MulDiv", "", @byteArgs[]);
  callArgs[0] = &hello$
  PRINT KstCall("lstrlen", "", @callArgs[])
  ' Argument lists
  DIM args$[2]
  args$[0] = "prog" : args$[1] = "a b" : args$[2] = ""
  PRINT KstSetCommandLineArguments(5, @args$[])
  count = 0
  PRINT KstGetCommandLineArguments(@count, @args$[]); count; UBOUND(args$[]); " "; args$[1]
  count = -1
  PRINT KstGetCommandLineArguments(@count, @args$[]); count > 0; UBOUND(args$[]) = count - 1
  count = 0
  PRINT KstGetCommandLineArguments(@count, @args$[]); count; UBOUND(args$[])
  PRINT KstGetCommandLine(@t$); LEN(t$) > 0
  ' The environment: a value with line feeds stays one entry
  PRINT KstSetEnvironmentVariable("KXL_REVIEW", "x" + CHR$(10) + CHR$(10) + "y"); Listed("KXL_REVIEW=x" + CHR$(10) + CHR$(10) + "y")
  PRINT KstSetEnvironmentVariable("KXL_REVIEW", ""); Listed("KXL_REVIEW=x" + CHR$(10) + CHR$(10) + "y"); KstSetEnvironmentVariable("", "v")
  ' Fixed facts about this machine and the library
  PRINT KstGetEndian(@g); g; KstGetEndianName(@t$); " "; t$; " "; KxlVersion$()
  PRINT KstGetOSName(@t$); " "; LEFT$(t$, 4); " "; RIGHT$(KstGetProgramFileName$(), 11)
  PRINT KstGetSystemTime(@first); first >= 1; KstSleep(30); KstGetSystemTime(@later); later >= 31
END FUNCTION

' Tells whether the environment lists an entry, -1 or 0.
FUNCTION Listed (entry$)
  STRING entries$[]
  KstGetEnvironmentVariables (@count, @entries$[])
  FOR i = 0 TO count - 1
    IF entries$[i] = entry$ THEN RETURN -1
  NEXT i
  RETURN 0
END FUNCTION
