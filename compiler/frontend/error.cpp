/*
 * Gives the readable name of an error code, by searching one table that pairs each code with its
 * text.
 */
#include "compiler/frontend/error.h"

#include <algorithm>

namespace kova {
namespace {

// The name is a view of a string literal, so it stays valid for the whole run and nobody has to
// free it.
struct NamedError {
  Error error;
  std::string_view name;
};

// Rows are found by their code and not by their position, so their order is free. The codes have
// gaps, at 3 and 50, which would put a table indexed by the number out of step. A new enumerator
// needs a row here too.
constexpr NamedError kErrorNames[] = {
    {Error::AfterCaseElse, "After CASE ELSE"},
    {Error::BadCaseAll, "Bad CASE ALL"},
    {Error::BadGosubType, "Bad GOSUB dest type"},
    {Error::BadGotoType, "Bad GOTO dest type"},
    {Error::BadSymbol, "Bad Symbol"},
    {Error::BadBitfield, "Bad Bitfield Spec"},
    {Error::BadPassByReference, "Bad Pass By Reference"},
    {Error::BadPassByValue, "Bad Pass By Value"},
    {Error::Compiler, "Compiler Error"},
    {Error::Component, "Component Error"},
    {Error::CrossedFunctions, "Crossed Functions (X/C)"},
    {Error::DeclareAfterShared, "DECLARE after SHARED"},
    {Error::DeclareTooLate, "DECLARE too late"},
    {Error::DuplicateDeclaration, "Duplicate Declaration"},
    {Error::DuplicateDefinition, "Duplicate Definition"},
    {Error::DuplicateLabel, "Duplicate Label"},
    {Error::DuplicateType, "Duplicate Type"},
    {Error::CaseElseInCaseAll, "CASE ELSE in CASE ALL"},
    {Error::EntryFunction, "Entry Function Error"},
    {Error::ExpectAssignment, "Expect Assignment"},
    {Error::NotExplicitlyDefined, "Not Explicitly Defined"},
    {Error::Expression, "Expression Error"},
    {Error::FileNotFound, "File Not Found"},
    {Error::InternalExternal, "Internal / External"},
    {Error::KindMismatch, "Kind Mismatch"},
    {Error::Literal, "Literal Error"},
    {Error::NeedExcessComma, "Need Excess Comma"},
    {Error::NeedSubscript, "Need Subscript"},
    {Error::NegativeULong, "Negative assignment to ULONG"},
    {Error::Nesting, "Nesting Error"},
    {Error::NodeDataMismatch, "Node / Data Mismatch"},
    {Error::Open, "Open Error"},
    {Error::OutsideFunctions, "Outside Functions Error"},
    {Error::Overflow, "Overflow Error"},
    {Error::ProgramNotNamed, "Program Not Named"},
    {Error::ProgramNameMismatch, "Program Name Mismatch"},
    {Error::RegisterAddress, "Register Address"},
    {Error::DuplicateTypeSpec, "Duplicate Type Spec"},
    {Error::ScopeMismatch, "Scope Mismatch"},
    {Error::Sharename, "Sharename Error"},
    {Error::Syntax, "Syntax Error"},
    {Error::TooFewArguments, "Too Few Arguments"},
    {Error::TooLate, "Too Late"},
    {Error::TooManyArguments, "Too Many Arguments"},
    {Error::TypeMismatch, "Type Mismatch"},
    {Error::Undeclared, "Undeclared"},
    {Error::Undefined, "Undefined"},
    {Error::Unimplemented, "Unimplemented"},
    {Error::Void, "Void Error"},
    {Error::WithinFunction, "Within Function"},
};

}  // namespace

// The result of the search is used without a test for the end, which relies on every enumerator
// having a row; a number cast to Error that names no enumerator must not be passed. Error::Void,
// for example, is compared row by row until its own is reached, and gives "Void Error".
std::string_view ErrorName(Error error) { return std::ranges::find(kErrorNames, error, &NamedError::error)->name; }

}  // namespace kova
