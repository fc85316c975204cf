' String results compared and cut inside one another, fixed-length members compared with text, and numbers
' written as text with intrinsics whose arguments are themselves expressions.
' also with: -bc
CONSOLE
TYPE Tag
  STRING * 5 .label
  SSHORT .weight
END TYPE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION Wrap$ (s$, n)
DECLARE FUNCTION Longer$ (a$, b$)

FUNCTION Entry ()
  Tag tags[]
  DIM tags[1]
  DIM t$[1]
  tags[0].label = "red"
  tags[0].weight = -3
  tags[1].label = "green"
  tags[1].weight = 300
  t$[0] = "ab"
  t$[1] = "xyz"
  i = 1
  PRINT Wrap$(Wrap$(t$[i], 1), 2) + Longer$(t$[0], tags[i].label)
  PRINT (Wrap$("a", 1) < Wrap$("b", 1)) + (tags[0].label = "red") * 2 + (tags[1].label > tags[0].label) * 4
  PRINT MID$(Longer$(tags[0].label, t$[i]) + tags[1].label, LEN(t$[0]) + 1, tags[0].weight + 6)
  PRINT HEX$(tags[1].weight * 16 + 15) + "/" + BIN$(tags[0].weight + 10) + "/" + STR$(tags[1].weight \ tags[0].weight)
  PRINT LEN(Wrap$(Longer$(SPACE$(tags[0].weight * -1), "ab"), i + 1)) * tags[1].weight + ASC(tags[1].label, 5)
END FUNCTION

FUNCTION Wrap$ (s$, n)
  RETURN LEFT$("<<<<", n) + s$ + RIGHT$(">>>>", n)
END FUNCTION

FUNCTION Longer$ (a$, b$)
  IF LEN(b$) > LEN(a$) THEN RETURN b$
  RETURN a$
END FUNCTION
