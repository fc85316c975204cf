// Kova's calling convention in C++ terms. The callee pops its arguments, and the caller then reads the slots again:
// it takes by-reference values from them and frees the strings that they hold. GCC can do neither side of that, as
// it uses a function's slots as scratch, so both sides go through the adapters here.
//
// A function of a DLL is an ordinary C++ function with these types:
//
//   Kova                        C++
//   n, GIANT n, DOUBLE x        int32_t, int64_t, double; also uint32_t, long double, 32-bit enums and pointers
//   @n                          int32_t& and so on: the slot itself
//   text$                       std::string_view, with a zero byte after it; or const String&
//   @text$                      String&
//   list[], @list$[]            const Array<int32_t>&, StringArray&; AnyArray for ANY
//   a STRING result             String

#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "runtime/client/array.h"
#include "runtime/client/string.h"
#include "runtime/client/unwind_guard.h"

namespace kvr {
namespace slots {

// What lies in the slot of a parameter of type P.
template <typename P>
using Stored = std::conditional_t<std::is_same_v<P, std::string_view>, String, std::remove_cvref_t<P>>;

template <typename P>
constexpr bool kWrittenBack = std::is_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

// The offset of each slot, and after those the size of them all.
template <typename... Params>
constexpr std::array<size_t, sizeof...(Params) + 1> kOffsets = [] {
  static_assert(((sizeof(Stored<Params>) % 4 == 0) && ...), "a slot is made of whole 32-bit words");
  std::array<size_t, sizeof...(Params) + 1> offsets{0, sizeof(Stored<Params>)...};
  for (size_t i = 1; i < offsets.size(); ++i) offsets[i] += offsets[i - 1];
  return offsets;
}();

// A class would be returned through memory, where Kova expects the pointer in eax.
template <typename R>
using Returned = std::conditional_t<std::is_same_v<R, String>, char*, R>;

// Copies the block to the stack, calls the function, and copies the slots back. Results pass through.
extern "C" void KovaCallWithSlots(void (*function)(), void* block, size_t bytes);

// Puts an argument into its slot. A string or an array is the one object pointer that it owns, which the slot
// borrows for the call; anything else is copied as it is.
template <typename T>
void Lend(std::byte* slot, const T& argument) {
  if constexpr (std::is_same_v<T, String> || std::is_base_of_v<AnyArray, T>) {
    const void* const object = argument.data();
    std::memcpy(slot, &object, sizeof object);
  } else {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(slot, &argument, sizeof argument);
  }
}

// The run-time's allocation fault, raised as the run-time raises it. The system's declaration is repeated here
// rather than taken from <windows.h>, whose macros would reach every header that declares an entry point; a file
// that has included <windows.h> itself sees it twice, which is harmless.
// NOLINTNEXTLINE(readability-redundant-declaration)
extern "C" __declspec(dllimport) void __stdcall RaiseException(unsigned long code, unsigned long flags,
                                                               unsigned long count, const unsigned long* arguments);
inline void RaiseAllocationFault() { RaiseException(0xE000001A, 0, 0, nullptr); }

}  // namespace slots

// The callee's side. The export's thunk calls Run with the address of the first slot.
template <auto Body>
struct Export;

template <typename R, typename... Params, R (*Body)(Params...)>
struct Export<Body> {
  static_assert(!std::is_class_v<slots::Returned<R>> && !std::is_same_v<R, bool>, "Kova cannot take this result");
  static constexpr size_t kBytes = slots::kOffsets<Params...>.back();

  static slots::Returned<R> Run(std::byte* block) {
#if __cpp_exceptions
    // Kova frames know only the system's exceptions, so a C++ one ends here. Nearly all of them are a failed
    // allocation, and the run-time's allocation fault is raised in its place, after the catch has freed it.
    try {
      return Unpacked(block);
    } catch (...) {
    }
    slots::RaiseAllocationFault();
    if constexpr (!std::is_void_v<R>) return {};
#else
    return Unpacked(block);
#endif
  }

 private:
  static slots::Returned<R> Unpacked(std::byte* block) {
    if constexpr (std::is_same_v<R, String>) {
      return Unpack(block, std::index_sequence_for<Params...>()).release();
    } else {
      return Unpack(block, std::index_sequence_for<Params...>());
    }
  }

  template <size_t... I>
  static R Unpack([[maybe_unused]] std::byte* block, std::index_sequence<I...>) {
    return Body(*reinterpret_cast<slots::Stored<Params>*>(block + slots::kOffsets<Params...>[I])...);
  }
};

// The caller's side: a Kova function, or a FUNCADDR, that is called like a C++ function of the given signature.
template <typename Signature>
class Import;

template <typename R, typename... Params>
class Import<R(Params...)> {
 public:
  constexpr explicit Import(void (*function)()) : function_(function) {}

  R operator()(Params... arguments) const { return Call(std::index_sequence_for<Params...>(), arguments...); }

 private:
  // A string_view becomes a String that lives for the call; everything else is taken where it is.
  template <typename P>
  using Held = std::conditional_t<std::is_same_v<P, std::string_view>, String, P&>;

  template <typename P>
  static Held<P> Unmade(P& argument) {
    if constexpr (std::is_same_v<P, std::string_view>) {
      return String();
    } else {
      return argument;
    }
  }

  template <typename P>
  static void Make(Held<P>& held, P& argument) {
    if constexpr (std::is_same_v<P, std::string_view>) held = String(argument);
  }

  static constexpr auto kOffsets = slots::kOffsets<Params...>;

  struct Block {
    template <typename P, typename T>
    void CopyBack(size_t offset, T& argument) const {
      if constexpr (slots::kWrittenBack<P>) std::memcpy(static_cast<void*>(&argument), bytes + offset, sizeof(T));
    }
    std::byte bytes[kOffsets.back() + 1];
  };

  template <size_t... I>
  R Call(std::index_sequence<I...>, [[maybe_unused]] Params&... arguments) const {
    using Raw = std::conditional_t<std::is_void_v<R>, int32_t, slots::Returned<R>>;
    // The strings are made once the guard stands, so that an exception, in the call or in making the next one,
    // frees those made.
    std::tuple<Held<Params>...> held(Unmade<Params>(arguments)...);
    const DestroyedOnUnwind guard(held);
    (Make<Params>(std::get<I>(held), arguments), ...);
    Block block{};
    (slots::Lend(block.bytes + kOffsets[I], std::get<I>(held)), ...);
    // Through a variable, since the helper's result is whatever the function leaves in eax, edx or st0.
    void (*volatile helper)() = reinterpret_cast<void (*)()>(slots::KovaCallWithSlots);
    const Raw result = reinterpret_cast<Raw (*)(void (*)(), void*, size_t)>(helper)(function_, &block, kOffsets.back());
    (block.template CopyBack<Params>(kOffsets[I], std::get<I>(held)), ...);
    if constexpr (std::is_same_v<R, String>) {
      return String::Adopt(result);
    } else {
      return static_cast<R>(result);
    }
  }

  void (*function_)();
};

}  // namespace kvr
