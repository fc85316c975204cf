' Expressions as a program would write them: types mixed in one expression, nested calls taking strings and
' arrays, records kept in arrays, bit fields and function addresses inside arithmetic, and long chains.
' also with: -bc
CONSOLE
TYPE Item
  STRING * 6 .tag
  SLONG .count
  DOUBLE .price
  UBYTE .flags[2]
END TYPE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Join$ (a$, b$, sep$)
DECLARE FUNCTION SLONG Sum (SLONG list[])
DECLARE FUNCTION SLONG Twice (SLONG x)
DECLARE FUNCTION DOUBLE Worth (Item list[], n)
DECLARE FUNCTION Pick$ (STRING words[], i)

FUNCTION Entry ()
  Item shop[]
  SLONG v[]
  STRING words[]
  FUNCADDR SLONG op (SLONG)
  DIM shop[2]
  DIM v[4]
  DIM words[2]
  shop[0].tag = "pen"
  shop[0].count = 12
  shop[0].price = 1.25
  shop[1].tag = "ink"
  shop[1].count = 3
  shop[1].price = 4.5
  shop[2].tag = "paper"
  shop[2].count = 100
  shop[2].price = 0.25
  shop[2].flags[1] = 0x81
  v[0] = -3
  v[1] = -2
  v[2] = 1
  v[3] = 6
  v[4] = 13
  words[0] = "alpha"
  words[1] = "beta"
  words[2] = "gamma"
  b@@ = 250
  h% = -7
  d# = 0.5
  g$$ = 10000000000
  x = 0xF0F0
  PRINT Join$(Pick$(@words[], 2), LEFT$(words[1], 2) + UCASE$(RIGHT$(words[0], 3)), "-")
  PRINT Sum(@v[]) * Twice(v[4] - v[3]) + v[v[2] + 1]
  PRINT GIANT(Worth(@shop[], 3) * 2)
  PRINT shop[1].tag + STR$(shop[1].count) + "@" + STR$(GIANT(shop[1].price * 10)) + shop[2].tag
  PRINT shop[2].flags[1]{1, 7} + shop[2].flags[1]{1, 0} * 2 + shop[2].flags[0] * 100
  op = &Twice()
  PRINT @op((@op(5))) + @op(LEN("abc")) * 100
  PRINT g$$ + b@@ * h% + GIANT(d# * 4)
  PRINT words[LEN("ab")]{0} + ASC(MID$(words[INSTR("xyz", "y") - 1], 2, 1))
  PRINT ((1 + 2) * (3 + 4) - (5 - 6) * (7 + 8)) MOD 10 + (100 \ 7) * (2 + 3) - ABS(-9) * SGN(-1)
  PRINT ("abc" < "abd") + ("b" > "abc") * 2 + (words[0] = "alpha") * 4 + (words[1] + "" <> "beta") * 8
  PRINT x{4, 4} + x{4, 8} * 16 + (x + 0x0F){8, 0} + x{{4, 12}} * 1000
  PRINT LEN(Join$(STRING$(LEN(words[0] + words[1])), CHR$(48 + v[3], v[2] + 2), SPACE$(Twice(1))))
  PRINT Twice(Sum(@v[]) MOD 4 + shop[0].count \ 5) - INSTR(Join$("a", "b", "," + words[2]), "m")
END FUNCTION

FUNCTION Join$ (a$, b$, sep$)
  RETURN a$ + sep$ + b$
END FUNCTION

FUNCTION SLONG Sum (SLONG list[])
  SLONG total
  total = list[0] + list[1] + list[2] + list[3] + list[4]
  RETURN total
END FUNCTION

FUNCTION SLONG Twice (SLONG x)
  RETURN x * 2
END FUNCTION

FUNCTION DOUBLE Worth (Item list[], n)
  IF n < 3 THEN RETURN 0
  RETURN list[0].count * list[0].price + list[1].count * list[1].price + list[2].count * list[2].price
END FUNCTION

FUNCTION Pick$ (STRING words[], i)
  RETURN words[i]
END FUNCTION
