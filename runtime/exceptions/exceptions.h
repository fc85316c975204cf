// The language's exception numbers and their names, the raisers, and the handlers behind compiled functions' clean-up
// records and KstTry.

#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/client/array.h"
#include "runtime/client/string.h"
#include "runtime/client/thunks.h"

namespace kvr {

// The record that KstTry pushes. Its first four words are laid out as a compiled function's clean-up record.
struct TryRecord {
  TryRecord* previous;
  void* handler;
  uint32_t callerFrame;
  void (*catchProcedure)();
  int32_t* tryInfo;
  uint32_t callerReturn;  // saved while the return guard stands in its place
  int32_t result;         // what this KstTry gives; one word for each call
};

// The words of a TryInfo block that KstTry's handler fills.
namespace try_info {
inline constexpr int kNumber = 0;
inline constexpr int kSeverity = 1;
inline constexpr int kFlags = 2;
inline constexpr int kAddress = 3;
inline constexpr int kResponse = 4;
inline constexpr int kParameters = 5;
inline constexpr int kWords = 20;
}  // namespace try_info

// Registers of the raisers are all kept, so generated code may resume after one.
template <uint32_t kCode>
void RaiseInRegisters(Registers&);

// The exception buffers and the address that resumes a context; set up once by the module start.
void StartExceptions();

int32_t KstCauseException(int32_t number);
int32_t KstRaiseException(int32_t number, uint32_t severity, const Array<int32_t>& arguments);
int32_t KstExceptionNameToNumber(std::string_view name, int32_t& number);
int32_t KstExceptionNumberToName(int32_t number, String& name);
int32_t KstSystemExceptionNumberToName(uint32_t code, String& name);
int32_t KstExceptionToSystemException(int32_t number, uint32_t& code);
int32_t KstSystemExceptionToException(uint32_t code, int32_t& number);
int32_t KstRegisterException(std::string_view name, int32_t& number);
int32_t KstGetExceptionFunction(uint32_t& function);
int32_t KstSetExceptionFunction(uint32_t function);
int32_t KstGetException(int32_t& number);
int32_t KstGetExceptionInformation(uint32_t record, uint32_t context);

}  // namespace kvr

// The parts that the assembly of frames.S calls or reads.
extern "C" {
extern uint32_t kvrExceptionFunction;
int __cdecl KrtUnwinder(void* record, void* frame, void* context, void* dispatcher);
int __cdecl KstTryHandler(void* record, kvr::TryRecord* frame, void* context, void* dispatcher);
[[noreturn]] void __cdecl KstTryGuardTripped(uint32_t stack);
void __cdecl KrtRunCleanup(const void* frame);
void __cdecl KrtUnwindTo(const void* frame, void* record);
void KstTryAbandoned();
}
