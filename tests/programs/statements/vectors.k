' Functions that return records, records passed by value into them (also the same one twice, and a result
' passed straight on), and a SHARED record and record array that a function with a STATIC counter moves along.
CONSOLE
TYPE VEC
  DOUBLE .x
  DOUBLE .y
END TYPE
DECLARE FUNCTION Entry ()
DECLARE FUNCTION VEC Add (VEC a, VEC b)
DECLARE FUNCTION VEC Make (x#, y#)
DECLARE FUNCTION Move ()
SHARED VEC position
SHARED VEC path[]
FUNCTION Entry ()
  SHARED VEC position
  SHARED VEC path[]
  VEC v, w
  v = Make (1, 2)
  w = Add (v, Make (10, 20))
  PRINT SLONG(v.x); SLONG(v.y); SLONG(w.x); SLONG(w.y)
  w = Add (w, w)
  PRINT SLONG(w.x); SLONG(w.y)
  position = v
  DIM path[3]
  FOR i = 1 TO 3
    Move ()
  NEXT i
  PRINT SLONG(position.x); SLONG(position.y); SLONG(path[3].x)
END FUNCTION
FUNCTION VEC Add (VEC a, VEC b)
  VEC r
  r.x = a.x + b.x
  r.y = a.y + b.y
  RETURN r
END FUNCTION
FUNCTION VEC Make (x#, y#)
  VEC r
  r.x = x# : r.y = y#
  RETURN r
END FUNCTION
FUNCTION Move ()
  SHARED VEC position
  SHARED VEC path[]
  STATIC step
  INC step
  position = Add (position, Make (step, 0))
  path[step] = position
END FUNCTION
