' Inline assembly: ASM lines and CODE blocks reach the frame's variables by the names that the listing defines.
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION SLONG Triple (SLONG n)

FUNCTION Entry ()
  SLONG x
  x = 5
  ASM mov eax,[Entry.x]
  ASM add eax,eax
  ASM mov [Entry.x],eax
  PRINT x
  PRINT Triple(7)
END FUNCTION

FUNCTION SLONG Triple (SLONG n)
  SLONG r
CODE
  mov eax,[Triple.n]
  lea eax,[eax+eax*2]
  mov [Triple.r],eax
END CODE
  RETURN r
END FUNCTION
