// Owners of Win32 handles.

#pragma once

#include <windows.h>

#include <utility>

namespace base {

// Calls `Close` on the handle when it goes. Null and INVALID_HANDLE_VALUE both mean that there is none.
template <typename T, auto Close>
class Owned {
 public:
  Owned() = default;
  explicit Owned(T handle) : handle_(static_cast<void*>(handle) == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  Owned(Owned&& other) noexcept : handle_(other.release()) {}
  Owned& operator=(Owned other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Owned() { reset(); }

  T get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  T release() { return std::exchange(handle_, nullptr); }
  void reset() {
    if (handle_) Close(release());
  }

 private:
  T handle_ = nullptr;
};

namespace closers {
// An imported function's address is no constant, so each needs a wrapper to be a template argument.
inline void Handle(HANDLE handle) { CloseHandle(handle); }
inline void Find(HANDLE handle) { FindClose(handle); }
inline void Key(HKEY key) { RegCloseKey(key); }
inline void Gdi(HGDIOBJ object) { DeleteObject(object); }
inline void Dc(HDC dc) { DeleteDC(dc); }
}  // namespace closers

using Handle = Owned<HANDLE, closers::Handle>;
using FindHandle = Owned<HANDLE, closers::Find>;
using RegistryKey = Owned<HKEY, closers::Key>;
using OwnedDc = Owned<HDC, closers::Dc>;
template <typename T>
using GdiObject = Owned<T, closers::Gdi>;

}  // namespace base
