' Lines that use every way of spelling a token, for the round trip from text to tokens and back.
PROGRAM "spellings"
VERSION "0.1"
IMPORT "kst"
TYPE Pair
	SLONG	.x
  DOUBLE .y[3]
END TYPE
$$Limit = 0x10
$Name$ = "a\"b\\c"
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Half! (x!)
DECLARE FUNCTION SINGLE Twice (SINGLE x)
SHARED Pair p, #g, ##e
FUNCTION Entry ()
	SLONG i, k[]
	GIANT big
	STRING s$
  i = 1 + 2 * 3 - 4 / 5 \ 6 ** 2 MOD 7	' arithmetic
  i = (i << 2) >> 1 <<< 3 >>> 4 : i = i AND 3 OR 4 XOR 5
  IF i != 2 && i !< 3 || i !>= 4 ^^ i >< 5 THEN i = ~i
  IF !i THEN i = !!i ELSE i = -i
  s$ = "open
  s$ = "" + CHR$ (65) + LEFT$ (s$, 2) + MID$ (s$, 1, 1)
  i = 'a' + '\n' + '''
  big = 3000000000 : big = 1$$
  p.x = 65535 : p.y[1] = 1.5# + 2.5 + .5 + 1e39 + 2e308
  DIM k[10]
  k[i] = SLONGAT (&i) + @i + SIZE (p)
  i = i + _
      1
  GOSUB Inner
  GOTO done
  SUB Inner
    INC i : DEC i
  END SUB
done:
  ASM	mov	eax, [esp+4]	; raw
  SELECT CASE i
    CASE 1, 2 : PRINT "one or two";
    CASE ELSE : PRINT i, s$
  END SELECT
  DO WHILE i < 10 : INC i : LOOP
  FOR i = 1 TO 10 STEP 2 : NEXT i
  '
END FUNCTION
FUNCTION Half! (x!)
  RETURN x! / 2
END FUNCTION
FUNCTION SINGLE Twice (SINGLE x)
END FUNCTION
END PROGRAM
