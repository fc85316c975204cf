// Trials of the conversions between the numeric types: every type word and every store from each of SBYTE to
// LONGDOUBLE into each of them, with values inside, at and beyond the target's range, landing in a scalar, an
// array element, a record member, an argument or a function result. Each trial runs under KstTry, so that the
// program prints the overflow that a trial raises and goes on with the next.

#pragma once

#include <cstdint>
#include <string>

struct TrialProgram {
  std::string types;         // the import and the types, for the head of the program
  std::string declarations;  // function declarations, for after the entry function's, which must come first
  std::string calls;         // the statements that run the trials, for the entry function
  std::string functions;     // the functions that hold the trials, and the ones that they call
  std::string expected;      // what the calls print
};

TrialProgram WriteConversionTrials(uint32_t seed, int count);
