' Bit fields, and addresses taken with "&".
CONSOLE
DECLARE FUNCTION Entry ()

FUNCTION Entry ()
  DIM a&[3]
  DIM g$$[3]
  x = 0x1234ABCD
  f! = -2
  PRINT x{8, 4}
  PRINT x{{8, 4}}
  PRINT x{69}
  PRINT x{{2, 5}}
  PRINT (x + 1){4, 0}
  PRINT x{0, 3}
  PRINT f!{8, 23} + f!{1, 31} * 1000
  PRINT (f! * 2){8, 23}
  PRINT &a&[] = &a&[0]
  PRINT &a&[2] - &a&[0]
  PRINT &g$$[3] - &g$$[1]
  PRINT &x = &x
END FUNCTION
