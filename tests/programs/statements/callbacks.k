' Functions that take function addresses as parameters, with the signature of what they call written in the
' declaration, in the definition, or in both.
CONSOLE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION SLONG Twice (SLONG)
DECLARE FUNCTION DOUBLE Half (DOUBLE)
DECLARE FUNCTION SLONG Apply (FUNCADDR SLONG f (SLONG), SLONG x)
DECLARE FUNCTION SLONG ApplyTwice (FUNCADDR SLONG f (SLONG), SLONG x)
DECLARE FUNCTION DOUBLE Scale (FUNCADDR DOUBLE (DOUBLE), DOUBLE, FUNCADDR g)
DECLARE FUNCTION Plus1 (SLONG)
DECLARE FUNCTION FUNCADDR Pick ()
DECLARE FUNCTION Run (FUNCADDR f (SLONG), x)
DECLARE CFUNCTION SLONG Add (SLONG, SLONG)
DECLARE FUNCTION SLONG Fold (FUNCADDR CFUNCTION SLONG f (SLONG, SLONG), SLONG n)

FUNCTION Entry ()
  PRINT Apply (&Twice(), 21)
  PRINT ApplyTwice (&Twice(), 5)
  PRINT SLONG(Scale (&Half(), 9, &Half()) * 100)
  PRINT Run (Pick (), 41)
  PRINT Fold (&Add(), 10)
END FUNCTION

FUNCTION SLONG Twice (SLONG a)
  RETURN a * 2
END FUNCTION

FUNCTION DOUBLE Half (DOUBLE a)
  RETURN a / 2
END FUNCTION

' The declaration's signature holds.
FUNCTION SLONG Apply (FUNCADDR f, SLONG x)
  RETURN @f(x) + 1
END FUNCTION

' The signature is passed on with the address.
FUNCTION SLONG ApplyTwice (FUNCADDR SLONG f (SLONG), SLONG x)
  RETURN Apply (f, Apply (f, x))
END FUNCTION

' Only the definition names the signature, and a FUNCADDR without one is passed by value like any address.
FUNCTION DOUBLE Scale (FUNCADDR DOUBLE h (DOUBLE), DOUBLE x, FUNCADDR g)
  RETURN @h(@h(x))
END FUNCTION

FUNCTION Plus1 (SLONG a)
  RETURN a + 1
END FUNCTION

' A function that returns a function's address, and a parameter whose functions return the default type.
FUNCTION FUNCADDR Pick ()
  RETURN &Plus1()
END FUNCTION

FUNCTION Run (FUNCADDR f (SLONG), x)
  RETURN @f(x)
END FUNCTION

' A CFUNCTION called through the pointer leaves its arguments to the caller.
CFUNCTION SLONG Add (SLONG a, SLONG b)
  RETURN a + b
END FUNCTION

FUNCTION SLONG Fold (FUNCADDR f, SLONG n)
  SLONG total
  FOR i = 1 TO n
    total = @f(total, i)
  NEXT
  RETURN total
END FUNCTION
