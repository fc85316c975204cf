// The spelling and the token of each keyword.

#pragma once

#include <string_view>

#include "compiler/frontend/token.h"

namespace kova {

Token KeywordToken(Keyword keyword);
std::string_view KeywordText(Keyword keyword);

// The token of a reserved word, which matches only in capitals, or no token.
Token LookupKeyword(std::string_view word);

bool IsTypeKeyword(Token token);      // VOID, STRING, or SBYTE to LONGDOUBLE
bool IsScopeKeyword(Token token);     // AUTO, AUTOX, STATIC, SHARED or EXTERNAL
bool IsFunctionKeyword(Token token);  // FUNCTION, SFUNCTION or CFUNCTION

}  // namespace kova
