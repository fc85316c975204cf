// See exceptions.h. Exceptions are the system's structured exceptions: numbers 1 to 14 and 18 to 25 stand for system
// codes, and every other named number travels as 0xE0000000 | number.

#include "runtime/exceptions/exceptions.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/memory/heap.h"
#include "runtime/strings/text.h"
#include "runtime/system/start.h"

extern "C" {
// Translates between exception numbers, names and system codes, raises exceptions by number, and
// answers those that reach a KstTry record. Numbers up to 30 come from a fixed table and higher
// ones from a list that grows by registration; NameOf and CodeOf hide the difference.
// StartExceptions prepares the buffers and the resume function that KstTryHandler uses. The
// handler saves the exception, fills the TryInfo block, runs the catch procedure and then acts on
// the response left in the block, going through ResumeAfterUnwind when frames must be left.
constinit uint32_t kvrExceptionFunction = 0;
}

namespace kvr {
namespace {

// An entry's index in kFixed is its exception number, so the order of the table must not change.
struct FixedException {
  std::string_view name;
  uint32_t code;  // 0 where the number travels as 0xE0000000 | number
  std::string_view systemText;
};

constexpr uint32_t kUserBit = 0x20000000;
// Error severity plus the user bit: number 26 travels as 0xE000001A.
constexpr uint32_t kUserCodes = 0xE0000000;
constexpr uint32_t kSeverityField = 0xC0000000;
constexpr uint32_t kErrorSeverity = 0xC0000000;
constexpr int32_t kUnknownException = 17;
constexpr int32_t kIllegalReturn = 30;
constexpr int32_t kLastFixed = 30;
constexpr int32_t kGrowth = 16;

// clang-format off
constexpr FixedException kFixed[] = {
    {"$$ExceptionNone", 0, {}},
    {"$$ExceptionSegmentViolation", 0xC0000005, "Access Violation"},
    {"$$ExceptionOutOfBounds", 0xC000008C, "Bounds Error"},
    {"$$ExceptionBreakpoint", 0x80000003, "Breakpoint"},
    {"$$ExceptionBreakKey", 0xC000013A, "Control C Break"},
    {"$$ExceptionAlignment", 0x80000002, "Data Misaligned"},
    {"$$ExceptionDenormal", 0xC000008D, "Denormal Operand"},
    {"$$ExceptionFloatDivideByZero", 0xC000008E, "Divide by Zero"},
    {"$$ExceptionInvalidOperation", 0xC0000090, "Invalid Operation"},
    {"$$ExceptionFloatOverflow", 0xC0000091, "Overflow"},
    {"$$ExceptionStackCheck", 0xC0000092, "Stack Check"},
    {"$$ExceptionUnderflow", 0xC0000093, "Underflow"},
    {"$$ExceptionInvalidInstruction", 0xC000001D, "Invalid Instruction"},
    {"$$ExceptionPrivilege", 0xC0000096, "Privilege Violation"},
    {"$$ExceptionStackOverflow", 0xC00000FD, "Stack Overflow"},
    {"$$ExceptionReserved", 0, {}},
    {{}, 0, {}},
    {"$$ExceptionUnknown", 0, {}},
    {"$$ExceptionIntDivideByZero", 0xC0000094, "Integer Divide by Zero"},
    {"$$ExceptionIntOverflow", 0xC0000095, "Integer Overflow"},
    {"$$ExceptionPrecision", 0xC000008F, "Inexact Result"},
    {"$$ExceptionGuardPage", 0x80000001, "Guard Page"},
    {"$$ExceptionInPage", 0xC0000006, "In Page Error"},
    {"$$ExceptionDisposition", 0xC0000026, "Invalid Disposition"},
    {"$$ExceptionNoncontinuable", 0xC0000025, "Fatal Exception"},
    {"$$ExceptionSingleStep", 0x80000004, "Single Step"},
    {"$$ExceptionMemoryAllocation", 0, {}},
    {"$$ExceptionNodeNotEmpty", 0, {}},
    {"$$ExceptionArrayDimension", 0, {}},
    {"$$ExceptionInvalidArgument", 0, {}},
    {"$$ExceptionIllegalReturn", 0, {}},
};
// clang-format on
static_assert(std::size(kFixed) == kLastFixed + 1);

// The names from 31 up, as KstRegisterException gives them out; an empty name is a free number.
struct Registered {
  // Index 0 belongs to number 31.
  std::vector<std::string> names;
  // The highest number that has a slot, used or free: 30 at first, then 46, 62 and so on.
  int32_t upperBound = kLastFixed;
  int32_t count = kLastFixed;  // the highest number in use
};
constinit Registered registered;

// Set by KstTryHandler and not cleared afterwards, so it keeps the number of the last exception
// handled there.
constinit int32_t currentException = 0;
constinit EXCEPTION_RECORD* savedRecord = nullptr;
constinit char* savedContext = nullptr;
constexpr size_t kSavedContextBytes = 204;
// With 32-bit pointers the record takes 80 bytes and the context copy 204, so 284 of these are
// used.
constexpr size_t kExceptionBuffers = 568;

using NtContinueFunction = LONG(__stdcall*)(CONTEXT*, BOOLEAN);
constinit NtContinueFunction ntContinue = nullptr;
constinit bool ntContinueLookedUp = false;

// The view of a registered name points into the list, so it must not be kept across
// KstRegisterException, which may move the strings.
std::string_view NameOf(int32_t number) {
  if (number < 0 || number > registered.upperBound) return {};
  if (number <= kLastFixed) return kFixed[number].name;
  const size_t index = number - kLastFixed - 1;
  return index < registered.names.size() ? std::string_view(registered.names[index]) : std::string_view();
}

// The code of a number, or 0 for one that has none.
uint32_t CodeOf(int32_t number) {
  if (number >= 0 && number <= kLastFixed && kFixed[number].code != 0) return kFixed[number].code;
  if (number < 0 || number > registered.count || NameOf(number).empty()) return 0;
  return kUserCodes | number;
}

// From the denormal operand code to the underflow code, the x87 exceptions are one unbroken range.
bool IsFloatingCode(uint32_t code) { return code >= 0xC000008D && code <= 0xC0000093; }

// Empties the x87 registers of a context that is resumed after an abandon, and keeps its control word.
void ResetFloatingState(CONTEXT& context) {
  // The zero low half clears the exception flags and the stack top; tags of all ones mark every
  // register empty.
  context.FloatSave.StatusWord = 0xFFFF0000;
  context.FloatSave.TagWord = 0xFFFFFFFF;
  context.FloatSave.ErrorOffset = 0;
  context.FloatSave.ErrorSelector = 0;
  context.FloatSave.DataOffset = 0;
  context.FloatSave.DataSelector = 0xFFFF0000;
}

constexpr int kContinueExecution = 0;
constexpr int kContinueSearch = 1;

// Unwinds the frames above the KstTry record and resumes the context; returns only when that is impossible.
int ResumeAfterUnwind(TryRecord* frame, EXCEPTION_RECORD* record, CONTEXT* context) {
  ResetFloatingState(*context);
  // The unwind must come before the resume, since the stack above the record is given up. Both
  // callers test ntContinue first, because it is called here without a check.
  KrtUnwindTo(frame, record);
  ntContinue(context, FALSE);
  return kContinueSearch;
}

}  // namespace

template <uint32_t kCode>
void RaiseInRegisters(Registers&) {
  RaiseException(kCode, 0, 0, nullptr);
}

// The template's body is visible only in this file, so each code that other files raise needs its
// own line here, or the program does not link.
template void RaiseInRegisters<0xE000001A>(Registers&);
template void RaiseInRegisters<0xC0000095>(Registers&);
template void RaiseInRegisters<0xC000008C>(Registers&);
template void RaiseInRegisters<0xE000001B>(Registers&);
template void RaiseInRegisters<0xE000001C>(Registers&);
template void RaiseInRegisters<0xE000001D>(Registers&);

void StartExceptions() {
  if (!savedRecord) {
    auto* const buffers = static_cast<char*>(heap::AllocateZeroed(kExceptionBuffers));
    savedRecord = reinterpret_cast<EXCEPTION_RECORD*>(buffers);
    // Both pointers share one allocation; if that gives null, both stay null and the copying code
    // skips them.
    savedContext = buffers ? buffers + sizeof(EXCEPTION_RECORD) : nullptr;
  }
  if (ntContinueLookedUp) return;
  // Set before the look-up, so a failed one is not tried again. ntContinue then stays null, and
  // the handler passes exceptions on instead of resuming elsewhere.
  ntContinueLookedUp = true;
  if (HMODULE ntdll = LoadLibraryA("ntdll.dll")) {
    ntContinue = reinterpret_cast<NtContinueFunction>(reinterpret_cast<void*>(GetProcAddress(ntdll, "NtContinue")));
  }
}

int32_t KstCauseException(int32_t number) {
  RaiseException(CodeOf(number), 0, 0, nullptr);
  return 0;
}

int32_t KstRaiseException(int32_t number, uint32_t severity, const Array<int32_t>& arguments) {
  uint32_t code;
  if (number <= kLastFixed) {
    code = CodeOf(number);
  } else {
    // Only the top two bits count, and zero means error severity. Number 31 with severity
    // 0x80000000 gives 0xA000001F; fixed numbers ignore the severity.
    severity &= kSeverityField;
    code = (severity ? severity : kErrorSeverity) | kUserBit | static_cast<uint32_t>(number);
  }
  ULONG_PTR parameters[EXCEPTION_MAXIMUM_PARAMETERS];
  // The system takes at most 15 parameters; further arguments are dropped.
  const DWORD count = std::min<DWORD>(arguments.size(), EXCEPTION_MAXIMUM_PARAMETERS);
  for (DWORD i = 0; i < count; ++i) parameters[i] = static_cast<uint32_t>(arguments[i]);
  RaiseException(code, 0, count, count ? parameters : nullptr);
  return 0;
}

int32_t KstExceptionNameToNumber(std::string_view name, int32_t& number) {
  name = TrimmedAsTrim(name);
  number = 0;
  // Without this test an empty name would match number 16, whose table entry is empty.
  if (name.empty()) return -1;
  for (int32_t i = 0; i <= registered.upperBound; ++i) {
    if (NameOf(i) == name) {
      number = i;
      return 0;
    }
  }
  return -1;
}

int32_t KstExceptionNumberToName(int32_t number, String& name) {
  // The limit is the highest number in use, so the spare slots above it fail.
  if (number < 0 || number > registered.count) {
    name = String();
    return -1;
  }
  name = String(NameOf(number));
  return 0;
}

int32_t KstSystemExceptionNumberToName(uint32_t code, String& name) {
  if (code & kUserBit) {
    // The mask drops severity and user bit, so 0xE000001F and 0xA000001F both give 31.
    const int32_t number = code & 0x0FFFFFFF;
    if (number <= registered.upperBound) {
      name = String(NameOf(number));
      return 0;
    }
    name = String("Unknown User Exception");
    return -1;
  }
  for (const FixedException& fixed : kFixed) {
    if (fixed.code == code && !fixed.systemText.empty()) {
      name = String(fixed.systemText);
      return 0;
    }
  }
  name = String("Unknown System Exception");
  return -1;
}

int32_t KstExceptionToSystemException(int32_t number, uint32_t& code) {
  code = CodeOf(number);
  return code ? 0 : -1;
}

int32_t KstSystemExceptionToException(uint32_t code, int32_t& number) {
  if (code & kUserBit) {
    number = code & 0x0FFFFFFF;
    if (number <= registered.upperBound) return 0;
  } else {
    for (int32_t i = 0; i <= kLastFixed; ++i) {
      // Entries without a code are skipped, or code 0 would be taken for number 0.
      if (kFixed[i].code != 0 && kFixed[i].code == code) {
        number = i;
        return 0;
      }
    }
  }
  // The number is set on failure too, which lets KstTryHandler ignore the result.
  number = kUnknownException;
  return -1;
}

int32_t KstRegisterException(std::string_view name, int32_t& number) {
  name = TrimmedAsTrim(name);
  number = 0;
  if (name.empty()) return 0;
  int32_t free = 0;
  for (int32_t i = kLastFixed + 1; i <= registered.upperBound; ++i) {
    const std::string_view entry = NameOf(i);
    if (entry == name) {
      number = i;
      return 0;
    }
    if (entry.empty() && free == 0) free = i;
  }
  // The first registration finds no slot: it takes 31, raises the bound to 46 and sizes the list
  // to 16. The seventeenth takes 47 and raises the bound to 62.
  if (free == 0) {
    free = registered.upperBound + 1;
    registered.upperBound += kGrowth;
  }
  registered.names.resize(registered.upperBound - kLastFixed);
  registered.names[free - kLastFixed - 1] = name;
  registered.count = free;
  number = free;
  return 0;
}

int32_t KstGetExceptionFunction(uint32_t& function) {
  function = kvrExceptionFunction;
  return 0;
}

int32_t KstSetExceptionFunction(uint32_t function) {
  kvrExceptionFunction = function;
  return 0;
}

int32_t KstGetException(int32_t& number) {
  number = currentException;
  return 0;
}

int32_t KstGetExceptionInformation(uint32_t record, uint32_t context) {
  // A zero address skips that half. Otherwise the caller must provide room for a whole record, and
  // for kSavedContextBytes at the context address.
  if (record && savedRecord) std::memcpy(reinterpret_cast<void*>(record), savedRecord, sizeof(EXCEPTION_RECORD));
  if (context && savedContext) std::memcpy(reinterpret_cast<void*>(context), savedContext, kSavedContextBytes);
  return 0;
}

}  // namespace kvr

using kvr::TryRecord;

// The handler in every compiled function's clean-up record: it runs the clean-up routine when an unwind passes.
int __cdecl KrtUnwinder(void* record, void* frame, void*, void*) {
  // The first, searching pass carries neither flag and does nothing here, so clean-up waits until
  // the frame is really being left.
  if (static_cast<EXCEPTION_RECORD*>(record)->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) {
    KrtRunCleanup(frame);
  }
  return kvr::kContinueSearch;
}

// Lets the catch procedure look at the exception, then does what its response in the TryInfo block asks.
int __cdecl KstTryHandler(void* exceptionRecord, TryRecord* frame, void* contextRecord, void*) {
  namespace info = kvr::try_info;
  auto* const record = static_cast<EXCEPTION_RECORD*>(exceptionRecord);
  auto* const context = static_cast<CONTEXT*>(contextRecord);
  // An unwind pass ends here, so it does not run the catch procedure again.
  if (record->ExceptionFlags & ~EXCEPTION_NONCONTINUABLE) return kvr::kContinueSearch;
  // Saved before the catch procedure runs, so that it can fetch both through
  // KstGetExceptionInformation.
  if (kvr::savedRecord) std::memcpy(kvr::savedRecord, record, sizeof(EXCEPTION_RECORD));
  if (kvr::savedContext) std::memcpy(kvr::savedContext, context, kvr::kSavedContextBytes);
  // Clears the pending x87 exception, which would otherwise strike again at the next waiting
  // floating-point instruction, inside the catch procedure.
  if (kvr::IsFloatingCode(record->ExceptionCode)) asm volatile("fnclex");
  kvr::KstSystemExceptionToException(record->ExceptionCode, kvr::currentException);

  // A caller that gave no block still has its catch procedure run, but the catch has nowhere to answer, so the
  // exception goes on as the preset response says.
  int32_t noBlock[info::kWords];
  int32_t* const tryInfo = frame->tryInfo ? frame->tryInfo : noBlock;
  tryInfo[info::kNumber] = kvr::currentException;
  tryInfo[info::kSeverity] = static_cast<int32_t>(record->ExceptionCode & kvr::kSeverityField);
  tryInfo[info::kFlags] = static_cast<int32_t>(record->ExceptionFlags);
  tryInfo[info::kAddress] = reinterpret_cast<int32_t>(record->ExceptionAddress);
  // The preset 1 matches none of the responses tested below, so a catch procedure that leaves it
  // alone passes the exception on.
  tryInfo[info::kResponse] = 1;
  // The block has 20 - 5 = 15 parameter words, as many as a system record can hold; unused ones
  // are zeroed.
  for (int i = 0; i < info::kWords - info::kParameters; ++i) {
    tryInfo[info::kParameters + i] =
        i < static_cast<int>(record->NumberParameters) ? static_cast<int32_t>(record->ExceptionInformation[i]) : 0;
  }
  // This runs the catch procedure: the record begins like a clean-up record, with catchProcedure
  // as its fourth word.
  KrtRunCleanup(frame);

  // A noncontinuable exception was shown to the catch procedure, but its response is not followed.
  if (record->ExceptionFlags != 0) return kvr::kContinueSearch;
  // Response and address are read only now, because the catch procedure may have changed them.
  const int32_t response = tryInfo[info::kResponse];
  const auto address = static_cast<uint32_t>(tryInfo[info::kAddress]);
  // Abandon: execution resumes in KstTryAbandoned with the stack pointer at the record and -1
  // stored as the result.
  if (response == 0) {
    if (!kvr::ntContinue) return kvr::kContinueSearch;
    context->Eip = reinterpret_cast<uint32_t>(&KstTryAbandoned);
    context->Esp = reinterpret_cast<uint32_t>(frame);
    frame->result = -1;
    return kvr::ResumeAfterUnwind(frame, record, context);
  }
  // Resume at an address the catch procedure put in the block, with the caller's frame pointer and
  // the stack pointer one word below the record. An unchanged address is treated as response -1.
  if (response == -2 && address != context->Eip) {
    if (!kvr::ntContinue) return kvr::kContinueSearch;
    context->Eip = address;
    context->Esp = reinterpret_cast<uint32_t>(frame) - 4;
    context->Ebp = frame->callerFrame;
    return kvr::ResumeAfterUnwind(frame, record, context);
  }
  if (response == -1 || response == -2) {
    // Error severity goes on searching, while lower ones continue where they stopped: breakpoint
    // 0x80000003 has severity 0x80000000 and continues.
    const bool error = (record->ExceptionCode & kvr::kSeverityField) == kvr::kErrorSeverity;
    return error ? kvr::kContinueSearch : kvr::kContinueExecution;
  }
  return kvr::kContinueSearch;
}

// Reached when the caller of KstTry returned, by RETURN or GOTO, while its try procedure was still running.
void __cdecl KstTryGuardTripped(uint32_t stack) {
  // The records of the frames that were left are dead: the chain must not lead into them while the box is shown.
  uint32_t* head;
  // fs:0 heads the thread's handler chain, and each record's first word links to the one before.
  // The stack grows down, so records below the given stack address belong to frames already left.
  asm volatile("mov %%fs:0, %0" : "=r"(head));
  while (reinterpret_cast<uint32_t>(head) < stack) head = reinterpret_cast<uint32_t*>(head[0]);
  asm volatile("mov %0, %%fs:0" : : "r"(head) : "memory");
  MessageBoxA(nullptr, "Illegal RETURN or GOTO while executing KstTry()", "Illegal RETURN", MB_ICONERROR);
  // The process ends with 0xE0000000 | 30 = 0xE000001E.
  kvr::Terminate(kvr::kUserCodes | kvr::kIllegalReturn);
}
