#include "compiler/expressions/composites.h"

namespace kova {

// Components are not compiled yet: every reference to one is refused plainly rather than compiled wrongly.
Reference Composite(ExpressionContext& c, Token) { c.Fail(Error::Unimplemented); }
Reference ComponentsOfTop(ExpressionContext& c, Type) { c.Fail(Error::Unimplemented); }
void LoadComponent(ExpressionContext& c, const Reference&) { c.Fail(Error::Unimplemented); }
void LoadComponentAddress(ExpressionContext& c, const Reference&) { c.Fail(Error::Unimplemented); }

}  // namespace kova
