' Replacing in texts and in lines with the extended library, where find and replacement texts span lines or not.
' also with: -go
CONSOLE
IMPORT "kxl"
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Lines$ ()
DECLARE FUNCTION Replaced (find$, replacement$)

FUNCTION Entry ()
  t$ = "aaaa"
  PRINT KstReplace(@t$, "aa", "b", 1); " "; t$; KstReplace(@t$, "a", "xy", 0); " "; t$; KstReplace(@t$, "zzzzzz", "q", 0); " "; t$
  t$ = "a b"
  PRINT KstReplace(@t$, "", "_", 0); " "; t$
  Replaced ("b", "X")
  Replaced ("b", "X" + CHR$(10) + "Y")
  Replaced ("b" + CHR$(10) + "c", "")
  Replaced ("b" + CHR$(10) + "cd" + CHR$(10) + "e", "1" + CHR$(10) + "2" + CHR$(10) + "3" + CHR$(10) + "4")
  Replaced ("d" + CHR$(10) + "ef", "Z" + CHR$(10) + "W")
  Replaced ("q", "X")
END FUNCTION

' The lines ab, cd and ef joined by line feeds.
FUNCTION Lines$ ()
  RETURN "ab" + CHR$(10) + "cd" + CHR$(10) + "ef"
END FUNCTION

' Replaces the first match in the lines ab, cd, ef and prints where it was and the lines after.
FUNCTION Replaced (find$, replacement$)
  STRING lines$[]
  KstStringToStringArray (Lines$(), @lines$[])
  line = 0 : column = 0 : found = 5
  result = KstReplaceArray(0, @lines$[], find$, replacement$, @line, @column, @found)
  KstStringArrayToString (@lines$[], @text$)
  KstTranslateChars (@text$, CHR$(10), "|")
  PRINT result; found; line; column; " "; text$
END FUNCTION
