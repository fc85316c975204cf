' Run from the unpacked package: calls the run-time and the extended library through their declaration files.
CONSOLE
IMPORT "kst"
IMPORT "kxl"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  text$ = "a-b-c"
  KstReplace (@text$, "-", "+", 0)
  PRINT text$; KstTally(text$, "+")
  PRINT KstPathString$("x\\y\\..\\z")
END FUNCTION
