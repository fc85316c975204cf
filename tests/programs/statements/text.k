' String work as programs do it: splitting a line into a string array, sorting it, joining it again, counting
' letters in an array indexed by code, building a text in a loop, and handing arrays between functions
' through SHARED and ATTACH.
' also with: -bc -go
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Split (line$, sep$)
DECLARE FUNCTION SortWords (n)
DECLARE FUNCTION Join$ (n, sep$)
DECLARE FUNCTION IsPalindrome (s$)
DECLARE FUNCTION Caesar$ (s$, shift)
SHARED STRING words[]

FUNCTION Entry ()
  SHARED STRING words[]
  STRING kept[]
  SLONG counts[]

  n = Split ("pear,apple,fig,banana,cherry,apple", ",")
  PRINT n; " "; words[0]; " "; words[n - 1]
  SortWords (n)
  PRINT Join$ (n, " ")
  PRINT Split ("", ","); Split ("one", ","); Split (",,", ",")
  PRINT "["; Join$ (3, "|"); "]"

  DIM counts[255]
  text$ = "hello world"
  FOR i = 0 TO LEN(text$) - 1
    INC counts[text${i}]
  NEXT i
  report$ = ""
  FOR c = 'a' TO 'z'
    IF counts[c] > 1 THEN report$ = report$ + CHR$(c) + STRING$(counts[c])
  NEXT c
  PRINT report$

  FOR each = 0 TO 3
    READ candidate$
    PRINT candidate$; IsPalindrome (candidate$);
  NEXT each
  PRINT
  PRINT Caesar$ ("Kova, Zebra!", 3); " "; Caesar$ (Caesar$ ("Kova, Zebra!", 3), 23)

  ' Takes the words away from the shared array: it is empty afterwards.
  n = Split ("x y z", " ")
  ATTACH words[] TO kept[]
  PRINT UBOUND(kept[]); " "; kept[2]; UBOUND(words[])

  line$ = ""
  FOR i = 1 TO 20
    line$ = line$ + CHR$(64 + i)
    IF LEN(line$) >= 8 THEN
      PRINT line$
      line$ = ""
    END IF
  NEXT i
  PRINT line$; LEN(line$)

  u$ = UCASE$(MID$("abcdef", 2, 3)) + LCASE$("XY")
  PRINT u$; INSTR(u$, "D"); RINSTR("a.b.c", ".")
  DATA "level", "kova", "x", "abba"
END FUNCTION

' Cuts line$ at every sep$ into words[] and gives the number of pieces (an empty line has none).
FUNCTION Split (line$, sep$)
  SHARED STRING words[]
  IF LEN(line$) = 0 THEN
    DIM words[]
    RETURN 0
  END IF
  count = 0
  start = 1
  DO
    REDIM words[count]
    at = INSTR(line$, sep$, start)
    IF at = 0 THEN
      words[count] = MID$(line$, start)
      EXIT DO
    END IF
    words[count] = MID$(line$, start, at - start)
    INC count
    start = at + LEN(sep$)
  LOOP
  RETURN count + 1
END FUNCTION

' Insertion sort of the first n words.
FUNCTION SortWords (n)
  SHARED STRING words[]
  FOR i = 1 TO n - 1
    j = i
    DO WHILE j > 0
      IF words[j - 1] <= words[j] THEN EXIT DO
      SWAP words[j - 1], words[j]
      DEC j
    LOOP
  NEXT i
END FUNCTION

FUNCTION Join$ (n, sep$)
  SHARED STRING words[]
  result$ = ""
  FOR i = 0 TO n - 1
    IF i THEN result$ = result$ + sep$
    result$ = result$ + words[i]
  NEXT i
  RETURN result$
END FUNCTION

FUNCTION IsPalindrome (s$)
  last = LEN(s$) - 1
  FOR i = 0 TO last \ 2
    IF s${i} <> s${last - i} THEN RETURN 0
  NEXT i
  RETURN -1
END FUNCTION

FUNCTION Caesar$ (s$, shift)
  out$ = s$
  FOR i = 0 TO LEN(out$) - 1
    c = out${i}
    SELECT CASE TRUE
      CASE c >= 'a' && c <= 'z' : out${i} = 'a' + (c - 'a' + shift) MOD 26
      CASE c >= 'A' && c <= 'Z' : out${i} = 'A' + (c - 'A' + shift) MOD 26
    END SELECT
  NEXT i
  RETURN out$
END FUNCTION
