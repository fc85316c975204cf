FUNCTION SLONG SumTo (SLONG last)
  SLONG i, total
  FOR i = 1 TO last
    total = total + i
  NEXT i
  RETURN total
END FUNCTION
