#pragma once

#include <windows.h>

#include <type_traits>
#include <utility>

namespace nuberika {

// The value a handle holder keeps when it holds nothing: null for most handles, or
// INVALID_HANDLE_VALUE, which CreateFileW and FindFirstFileW give back on failure.
enum class EmptyHandle { kNull, kInvalidHandleValue };

// A move-only owner of one handle, given back with Close when the owner goes away or takes
// another. Close is the Windows function itself (::CloseHandle, ::DeleteObject...); it may take a
// wider type than Handle, as ::DeleteObject takes any HGDIOBJ.
template <typename Handle, auto Close, EmptyHandle kEmpty = EmptyHandle::kNull>
class UniqueHandle {
  static_assert(std::is_invocable_v<decltype(Close), Handle>, "Close must take a Handle");
  static_assert(kEmpty == EmptyHandle::kNull || std::is_same_v<Handle, HANDLE>,
                "only a HANDLE can be INVALID_HANDLE_VALUE");

  static Handle Empty() {
    if constexpr (kEmpty == EmptyHandle::kNull) {
      return nullptr;
    } else {
      return INVALID_HANDLE_VALUE;
    }
  }

 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~UniqueHandle() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Empty(); }
  Handle release() { return std::exchange(handle_, Empty()); }
  void reset(Handle handle = Empty()) {
    if (handle_ != Empty()) Close(handle_);
    handle_ = handle;
  }
  // For a function that gives its handle through an out-parameter: closes what this holds and
  // gives the address to write the new handle to.
  Handle* put() {
    reset();
    return &handle_;
  }

 private:
  Handle handle_ = Empty();
};

using UniqueFile = UniqueHandle<HANDLE, ::CloseHandle, EmptyHandle::kInvalidHandleValue>;
using UniqueFind = UniqueHandle<HANDLE, ::FindClose, EmptyHandle::kInvalidHandleValue>;
// A process, a file mapping, an event: kernel objects whose functions give null on failure.
using UniqueProcess = UniqueHandle<HANDLE, ::CloseHandle>;
using UniqueFileMapping = UniqueHandle<HANDLE, ::CloseHandle>;
using UniqueEvent = UniqueHandle<HANDLE, ::CloseHandle>;
// A view of a file mapping, unmapped with its holder.
using UniqueMappedView = UniqueHandle<void*, ::UnmapViewOfFile>;
using UniqueFont = UniqueHandle<HFONT, ::DeleteObject>;
using UniqueBrush = UniqueHandle<HBRUSH, ::DeleteObject>;
using UniqueMenu = UniqueHandle<HMENU, ::DestroyMenu>;
using UniqueKey = UniqueHandle<HKEY, ::RegCloseKey>;
using UniqueGlobal = UniqueHandle<HGLOBAL, ::GlobalFree>;
// A top-level window of no owner, destroyed with its holder.
using UniqueWindow = UniqueHandle<HWND, ::DestroyWindow>;

// A window's device context for drawing or measuring, released with the owner; a font selected
// into it through Select is put back first.
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(::GetDC(window)) {}
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  ~WindowDC() {
    if (!dc_) return;
    if (oldObject_) ::SelectObject(dc_, oldObject_);
    ::ReleaseDC(window_, dc_);
  }

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }
  void Select(HGDIOBJ object) {
    const HGDIOBJ old = ::SelectObject(dc_, object);
    if (!oldObject_) oldObject_ = old;
  }

 private:
  HWND window_;
  HDC dc_;
  HGDIOBJ oldObject_ = nullptr;
};

}  // namespace nuberika
