' Data-array text of the extended library through files whose names hold blanks: writing, reading back, and refusals.
' also with: -go
CONSOLE
IMPORT "kxl"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  SLONG v[], w[], x[], flat[], none[]
  KLONG k[]
  DOUBLE d#[], e#[]
  STRING s$[], empty$[]
  DIM v[1, 2]
  FOR i = 0 TO 1
    FOR j = 0 TO 2
      v[i, j] = i * 3 + j + 1
    NEXT j
  NEXT i
  ' The plain and the pretty form
  PRINT KstSaveDataArray(@v[], @t$, 0); " "; t$
  PRINT KstSaveDataArray(@v[], @t$, 1);
  KstReplace (@t$, CHR$(13) + CHR$(10), "~", 0)
  PRINT " "; t$
  ' A file and back, in both forms
  PRINT KstSaveDataArray(@v[], "my data.txt", 1); KstBuildDataArray(@w[], "my data.txt", 6); UBOUND(w[]); UBOUND(w[1, ]); w[0, 0]; w[1, 2]
  PRINT KstBuildDataArray(@w[], "my data.txt", 6); KstBuildDataArray(@x[], "{ 1 , 2 ,3 }", 6); UBOUND(x[]); x[2]
  PRINT KstBuildDataArray(@x[], "{5}", 6); KstBuildDataArray(@x[], "missing.txt", 6); KstBuildDataArray(@x[], "1,2", 9); UBOUND(x[])
  DIM d#[2]
  d#[0] = 0.5 : d#[1] = -1.25 : d#[2] = 1024
  PRINT KstSaveDataArray(@d#[], "doubles.txt", 0); KstBuildDataArray(@e#[], "doubles.txt", 14); UBOUND(e#[]); SLONG(e#[0] * 4); SLONG(e#[1] * 4); SLONG(e#[2])
  ' Flat loading appends
  PRINT KstLoadData(@flat[], "{{1,2},{3,4}}", 6); KstLoadData(@flat[], "{{1,2},{3,4}}", 0); UBOUND(flat[]); flat[4]; flat[7]
  PRINT KstLoadData(@none[], "1,2", 0); KstLoadData(@k[], "1, 2", -1); UBOUND(k[]); k[1]
  ' An empty file, an empty array and an array of strings are refused, and leave files and texts alone
  DIM empty$[0]
  PRINT KstSaveStringArray("empty file.txt", @empty$[]); KstBuildDataArray(@x[], "empty file.txt", 6); UBOUND(x[]); x[2]
  PRINT KstSaveDataArray(@none[], @t$, 0); KstSaveString("keep me.txt", "kept")
  DIM s$[2]
  t$ = "old"
  PRINT KstSaveDataArray(@s$[], "keep me.txt", 0); KstSaveDataArray(@s$[], @t$, 0); " "; t$;
  KstLoadString ("keep me.txt", @t$)
  PRINT " "; t$
END FUNCTION
