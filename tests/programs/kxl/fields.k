' Walking texts by fields, lines and items with the extended library, also through the address of a zero-terminated block.
' also with: -go
CONSOLE
IMPORT "kxl"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  STRING words$[]
  ' Lines: a CR LF pair is one break, and the call after the last line reports done
  position = 1 : done = 0
  DO
    line$ = KstNextLine$("a" + CHR$(13) + CHR$(10) + "b", @position, @done)
    PRINT "["; line$; "]"; position; done;
  LOOP UNTIL done
  PRINT
  position = 1
  PRINT KstNextLine$("x" + CHR$(10), @position, @done); position; done; " ["; KstNextLine$("x" + CHR$(10), @position, @done); "]"; done
  ' Items end at a comma, a TAB or a line feed; blanks inside stay
  position = 1 : terminator = 7
  PRINT KstNextItem$("x, y", @position, @terminator, @done); terminator; position; done; " [";
  PRINT KstNextItem$("x, y", @position, @terminator, @done); "]"; terminator; position; done
  position = 1
  PRINT KstNextItem$("a,b,", @position, @terminator, @done); KstNextItem$("a,b,", @position, @terminator, @done); terminator; done
  ' Words, with quotes kept
  PRINT KstParseWhitespace$("one " + CHR$(34) + "two three" + CHR$(34) + " four", 2); " ["; KstParseWhitespace$("one two", 4); "]"
  PRINT KstParseWhitespaceToArray("a " + CHR$(34) + "b c", @words$[]); " "; words$[1]; KstParseWhitespaceToArray("   ", @words$[]); UBOUND(words$[])
  PRINT KstMultiStringToStringArray("a" + CHR$(13) + CHR$(13) + "b", @words$[]); UBOUND(words$[]); " "; words$[2]
  ' A block of zero-terminated entries, read through its address
  block$ = "A=1" + CHR$(0) + "B=2" + CHR$(0) + CHR$(0)
  position = 1
  PRINT KstNextCLine$(&block$, @position, @done); position; done; " "; KstNextCLine$(&block$, @position, @done); position; done
  position = 1
  PRINT KstNextCField$(&block$, @position, @done); position; done
END FUNCTION
