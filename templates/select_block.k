  SELECT CASE choice
    CASE 1
      PRINT "one"
    CASE ELSE
      PRINT "other"
  END SELECT
