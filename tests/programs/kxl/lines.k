' Splitting, joining, sections, fields, searching and replacing of the extended library, on empty and edge inputs.
' also with: -go
CONSOLE
IMPORT "kxl"
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Show (result, lines$[])

FUNCTION Entry ()
  STRING p$[], lines$[], none$[], section$[], source$[], fresh$[]
  SLONG positions[]
  ' Splitting at a delimiter and at line ends
  Show (KstParseStringToStringArray("", ",", @p$[]), @p$[])
  Show (KstParseStringToStringArray("a,,b", ",", @p$[]), @p$[])
  Show (KstParseStringToStringArray("abc", ",", @p$[]), @p$[])
  Show (KstParseStringToStringArray("a,,,b", ",,", @p$[]), @p$[])
  Show (KstParseStringToStringArray("a b ", "", @p$[]), @p$[])
  Show (KstStringToStringArray("", @p$[]), @p$[])
  Show (KstStringToStringArray("a" + CHR$(13) + CHR$(10) + "b" + CHR$(10), @p$[]), @p$[])
  Show (KstStringToStringArray("a" + CHR$(10) + CHR$(13), @p$[]), @p$[])
  ' Joining
  PRINT KstStringArrayToString(@none$[], @t$); LEN(t$); KstStringArrayToStringCRLF(@none$[], @t$); LEN(t$)
  ' Sections of the lines abc, de, fgh, in every break mode, reversed, clipped and empty
  DIM lines$[2]
  lines$[0] = "abc" : lines$[1] = "de" : lines$[2] = "fgh"
  FOR mode = -3 TO 5
    KstStringArraySectionToString (@lines$[], @t$, 2, 0, 1, 2, mode)
    PRINT LEN(t$);
  NEXT mode
  PRINT
  KstStringArraySectionToString (@lines$[], @t$, 1, 2, 2, 0, 1)
  KstTranslateChars (@t$, CHR$(10), "|")
  PRINT t$
  KstStringArraySectionToString (@lines$[], @t$, -4, -1, 99, 99, 1)
  KstTranslateChars (@t$, CHR$(10), "|")
  PRINT t$
  PRINT KstStringArraySectionToString(@none$[], @t$, 0, 0, 1, 1, 1); LEN(t$)
  Show (KstStringArraySectionToStringArray(@lines$[], @section$[], 1, 2, 2, 0), @section$[])
  Show (KstStringArraySectionToStringArray(@lines$[], @section$[], 3, 1, 1, 1), @section$[])
  ' The same array as lines and as result
  Show (KstStringArraySectionToStringArray(@lines$[], @lines$[], 1, 0, 1, 2), @lines$[])
  ' Replacing lines
  DIM lines$[3]
  lines$[0] = "A" : lines$[1] = "B" : lines$[2] = "C" : lines$[3] = "D"
  DIM source$[2]
  source$[0] = "X" : source$[1] = "Y" : source$[2] = "Z"
  Show (KstReplaceLines(@lines$[], @source$[], 1, 2, 0, -1), @lines$[])
  Show (KstReplaceLines(@lines$[], @lines$[], 0, 1, 0, 1), @lines$[])
  Show (KstReplaceLines(@fresh$[], @source$[], 0, 0, 1, 5), @fresh$[])
  ' Past the end: a range that runs over it, and a start far beyond it
  DIM lines$[1]
  lines$[0] = "A" : lines$[1] = "B"
  DIM source$[3]
  source$[0] = "X" : source$[1] = "Y" : source$[2] = "Z" : source$[3] = "W"
  Show (KstReplaceLines(@lines$[], @source$[], 1, 3, 0, -1), @lines$[])
  Show (KstReplaceLines(@lines$[], @source$[], 9, 0, 3, 1), @lines$[])
  ' Fields and parsing
  PRINT "["; KstParse$("a,,b", ",", 2); "]["; KstParse$("a,,b", ",", 4); "]["; KstParse$("", ",", 1); "]["; KstParse$("a b", "", 2); "]"
  position = 7 : done = 0
  PRINT "["; KstSequentialParse$("", @position, 59, @done); "]"; position; done
  position = 0
  PRINT KstSequentialParse$("a;b;", @position, 59, @done); position; done;
  PRINT KstSequentialParse$("a;b;", @position, 59, @done); position; done;
  PRINT "["; KstSequentialParse$("a;b;", @position, 59, @done); "]"; done
  ' Searching
  PRINT KstBMSearch("", "abc", @positions[], 0); KstBMSearch("a", "", @positions[], 0)
  PRINT KstBMSearch("aa", "aaaa", @positions[], 0); UBOUND(positions[]); positions[0]; positions[1]; positions[2]
  PRINT KstBMSearch("abcd", "abc", @positions[], 0); UBOUND(positions[])
  PRINT KstBMSearch("abc", "xxabcxabc", @positions[], 1); UBOUND(positions[])
  line = 0 : column = 0 : found = -1
  PRINT KstFindArray(0, @none$[], "x", @line, @column, @found); found
  found = -1
  PRINT KstReplaceArray(0, @none$[], "x", "y", @line, @column, @found); found
  ' Replacing, counting and trimming empty texts
  t$ = ""
  PRINT KstReplace(@t$, "a", "b", 0); KstTally("", "a"); KstTally("a,,,a", ",,"); KstTally("a b c", "")
  t$ = "aaaa"
  PRINT KstReplace(@t$, "aa", "", 0); "["; t$; "]"
  PRINT KstMergeStrings$("abcdef", "XY", 0, 2); " "; KstMergeStrings$("abc", "XY", 9, 1); " "; KstMergeStrings$("", "XY", 1, 0)
  PRINT "["; KstRemoveExcessDelimiters$("", 44); "]["; KstRemoveExcessDelimiters$(",a,,,b,,", 44); "]"
  t$ = "abc"
  PRINT KstTranslateChars(@t$, "ab", "b"); KstTranslateChars(@t$, "ab", "ba"); " "; t$
  t$ = "a1b2"
  PRINT KstStripChars(@t$, "12", 0); " "; t$
END FUNCTION

' Prints a result, the upper bound and the elements joined with bars.
FUNCTION Show (result, lines$[])
  KstStringArrayToString (@lines$[], @text$)
  KstTranslateChars (@text$, CHR$(10), "|")
  PRINT result; UBOUND(lines$[]); " "; text$
END FUNCTION
