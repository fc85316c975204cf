' Directories, file search and path names of the extended library, on names that hold blanks.
' also with: -go
CONSOLE
IMPORT "kxl"
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Show (result, names$[])

FUNCTION Entry ()
  STRING names$[], dirs$[], found$[]
  ' Making folders and files
  PRINT KstMakeDirectory("my dir"); KstMakeDirectory("my dir\\sub"); KstMakeDirectory("my dir")
  PRINT KstMakeDirectory(""); ERROR(-1)
  PRINT KstSaveString("my dir\\a.txt", "alpha"); KstSaveString("my dir\\sub\\b.txt", "beta")
  PRINT KstGetFileAttributes("my dir", @attributes); attributes AND 16
  ' Listing
  Show (KstGetFiles("my dir\\*", @names$[]), @names$[])
  Show (KstGetFiles("my dir\\a.txt", @names$[]), @names$[])
  Show (KstGetFiles("my dir\\*.none", @names$[]), @names$[])
  Show (KstGetFiles("my dir\\a.txt\\*", @names$[]), @names$[])
  Show (KstGetFiles("missing\\*", @names$[]), @names$[])
  Show (KstFindFiles("my dir", "*.txt", 1, @found$[]), @found$[])
  Show (KstFindFiles("my dir", "*.txt", 0, @found$[]), @found$[])
  PRINT KstFindFiles("missing", "*.txt", 1, @found$[]); UBOUND(found$[])
  ' Copying a tree, renaming and deleting
  PRINT KstCopyDirectory("my dir", "copy dir"); ERROR(-1)
  PRINT KstMakeDirectory("copy dir"); KstCopyDirectory("my dir", "copy dir")
  PRINT KstLoadString("copy dir\\sub\\b.txt", @text$); " "; text$
  PRINT KstCopyDirectory("my dir", "my dir\\sub"); ERROR(-1)
  PRINT KstCopyDirectory("my dir", "MY DIR\\"); ERROR(-1)
  PRINT KstRenameFile("copy dir\\a.txt", "copy dir\\c.txt"); KstFileExists("copy dir\\a.txt"); KstFileExists("copy dir\\c.txt")
  PRINT KstCopyFile("my dir\\a.txt", "my dir\\a.txt"); ERROR(-1); KstCopyFile("nothere.txt", "x.txt")
  PRINT KstDeleteFile("copy dir\\c.txt"); KstDeleteFile("copy dir\\sub"); KstDeleteFile("copy dir\\sub\\b.txt"); KstDeleteFile("copy dir\\sub")
  Show (KstGetFiles("copy dir\\*", @names$[]), @names$[])
  ' Path names
  KstGetPathComponents ("my dir\\a.txt", @dirPath$, @drive$, @dirPart$, @file$, @attributes)
  PRINT dirPath$; "|"; drive$; "|"; dirPart$; "|"; file$; "|"; attributes AND 16
  KstGetPathComponents ("my dir", @dirPath$, @drive$, @dirPart$, @file$, @attributes)
  PRINT dirPath$; "|"; drive$; "|"; dirPart$; "|"; file$; "|"; attributes AND 16
  KstGetPathComponents ("C:\\nowhere\\x.txt", @dirPath$, @drive$, @dirPart$, @file$, @attributes)
  PRINT dirPath$; "|"; drive$; "|"; dirPart$; "|"; file$; "|"; attributes
  KstGetPathComponents ("C:\\windows", @dirPath$, @drive$, @dirPart$, @file$, @attributes)
  PRINT dirPath$; "|"; drive$; "|"; dirPart$; "|"; file$; "|"; attributes AND 16
  KstGuessFilename ("my dir\\a.txt", "new file.txt", @guess$, @attributes)
  PRINT guess$; attributes
  KstGuessFilename ("my dir", "a.txt", @guess$, @attributes)
  PRINT guess$; attributes AND 16
  ' A base file named without a folder lies in the current folder, not at the root of its drive
  KstGetCurrentDirectory (@cwd$)
  PRINT KstSaveString("main.k", "m")
  KstGuessFilename ("main.k", "my dir\\a.txt", @guess$, @attributes)
  PRINT guess$ = cwd$ + "\\my dir\\a.txt"; attributes AND 16
  KstGuessFilename ("main.k", "new.k", @guess$, @attributes)
  PRINT guess$ = cwd$ + "\\new.k"; attributes
  KstDecomposePathname (" C:\\a b\\c d.e.txt ", @dir$, @parent$, @file$, @base$, @ext$)
  PRINT dir$; "|"; parent$; "|"; file$; "|"; base$; "|"; ext$
  KstDecomposePathname ("\\x", @dir$, @parent$, @file$, @base$, @ext$)
  PRINT dir$; "|"; parent$; "|"; file$; "|"; base$; "|"; ext$
  PRINT KstIsAbsolutePath("\\x"); KstIsAbsolutePath("C:/x"); KstIsAbsolutePath("C:x"); KstIsAbsolutePath("")
  ' The current directory
  PRINT KstGetCurrentDirectory(@start$); KstChangeDirectory(""); KstChangeDirectory("nowhere")
  PRINT KstSetCurrentDirectory(" my dir "); KstLoadString("a.txt", @text$); " "; text$
  PRINT KstGetCurrentDirectory(@here$); " "; here$ = start$ + "\\my dir"
  PRINT KstPathToAbsolutePath("sub\\b.txt", @full$); " "; full$ = here$ + "\\sub\\b.txt"
  PRINT KstChangeDirectory(".."); KstGetCurrentDirectory(@back$); " "; back$ = start$
  DIM dirs$[1]
  dirs$[1] = "my dir"
  attributes = 0
  PRINT KstFindFile("a.txt", @dirs$[], @path$, @attributes); " "; path$ = start$ + "\\my dir\\a.txt"
  attributes = 16
  PRINT KstFindFile("a.txt", @dirs$[], @path$, @attributes); " "; LEN(path$)
  ' A leading "..\" is dropped, and a folder that ends in a separator gets no second one
  dirs$[1] = "my dir\\"
  attributes = 0
  PRINT KstFindFile("..\\a.txt", @dirs$[], @path$, @attributes); " "; path$ = start$ + "\\my dir\\a.txt"
  attributes = 0
  PRINT KstFindFile("sub\\b.txt", @dirs$[], @path$, @attributes); " "; path$ = start$ + "\\my dir\\sub\\b.txt"
  ' An absolute name is taken as it is; one that fails the filter hands back its word alone
  attributes = 0
  PRINT KstFindFile(start$ + "\\my dir\\a.txt", @dirs$[], @path$, @attributes); " "; path$ = start$ + "\\my dir\\a.txt"
  attributes = 16
  PRINT KstFindFile(start$ + "\\my dir\\a.txt", @dirs$[], @path$, @attributes); LEN(path$); attributes AND 16; attributes > 0
  PRINT KstSetEnvironmentVariable("PATH", "a;;b;")
  Show (KstGetExecutionPathArray(@names$[]), @names$[])
END FUNCTION

' Prints a result and the array's elements in ascending order.
FUNCTION Show (result, names$[])
  KLONG none[]
  IF UBOUND(names$[]) > 0 THEN KstQuickSort (@names$[], @none[], 0, UBOUND(names$[]), 0)
  KstStringArrayToString (@names$[], @text$)
  KstTranslateChars (@text$, CHR$(10), "|")
  PRINT result; UBOUND(names$[]); " "; text$
END FUNCTION
