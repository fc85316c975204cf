// See float_faults.h. These live in kvr.dll alone; a program's own copy of the intrinsics calls them there.

#include "runtime/intrinsics/float_faults.h"

#include "runtime/client/thunks.h"
#include "runtime/errors/raisers.h"

namespace kvr {
namespace {

constexpr uint32_t kFloatDivideByZero = 0xC000008E;
constexpr uint32_t kFloatOverflow = 0xC0000091;
constexpr uint32_t kFloatUnderflow = 0xC0000093;

}  // namespace

void RaiseFloatDivideByZero(Registers&) { Raise(static_cast<Fault>(kFloatDivideByZero)); }
void RaiseFloatOverflow(Registers&) { Raise(static_cast<Fault>(kFloatOverflow)); }
void RaiseFloatUnderflow(Registers&) { Raise(static_cast<Fault>(kFloatUnderflow)); }

}  // namespace kvr
