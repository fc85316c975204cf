' Seeded draws of the extended library repeat, and every draw keeps to its range.
' also with: -go
CONSOLE
IMPORT "kxl"
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  ULONG seed, colour
  seed = 1
  KstRandomSeed (@seed)
  PRINT KstRandomRange(5, 5); KstRandom(); KstRandom(); KstRandom()
  seed = 1
  KstRandomSeed (@seed)
  PRINT KstRandom(); KstRandom(); KstRandom()
  seed = 0
  PRINT KstRandomSeed(@seed); seed <> 0
  inRange = -1
  FOR i = 1 TO 200
    r = KstRandomRange(10, 1)
    IF r < 1 OR r > 10 THEN inRange = 0
    colour = KstRandomRGB()
    IF colour > 16777215 THEN inRange = 0
    colour = KstRandomARGB(255)
    IF colour < 4278190080 THEN inRange = 0
    u# = KstRandomUniform()
    IF u# < 0# THEN inRange = 0
    IF u# > 1# THEN inRange = 0
    f# = KstRandomRangeF(2.5#, -1.5#)
    IF f# < -1.5# THEN inRange = 0
    IF f# > 2.5# THEN inRange = 0
  NEXT i
  PRINT inRange
END FUNCTION
