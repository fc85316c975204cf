' Machine code written by hand inside a function: frame slots by their names, a counted loop, the FPU, a
' string compare and the thread's exception chain.
' also with: -go
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  n = 10
  total = 0
ASM   mov ecx,[Entry.n]
ASM   xor eax,eax
ASM sumloop:
ASM   add eax,ecx
ASM   loop sumloop
ASM   mov [Entry.total],eax
  IF total = 55 THEN PRINT "loop: 55" ELSE PRINT "loop: wrong"

  x = 7
ASM   fild d[Entry.x]
ASM   fld1
ASM   fadd
ASM   fld st0
ASM   fmul
ASM   fistp d[Entry.x]
  IF x = 64 THEN PRINT "fpu: 64" ELSE PRINT "fpu: wrong"

  a$ = "abcde"
  b$ = "abcxe"
ASM   mov esi,[Entry.a$]
ASM   mov edi,[Entry.b$]
ASM   mov ecx,5
ASM   cld
ASM   repz cmpsb
ASM   mov [Entry.n],ecx
  IF n = 1 THEN PRINT "compare: 1 left" ELSE PRINT "compare: wrong"

ASM   fs mov eax,[0]
ASM   mov d[Entry.n],eax
  IF n <> 0 THEN PRINT "chain: set" ELSE PRINT "chain: empty"
END FUNCTION
