#pragma once

#include <windows.h>

#include <utility>

namespace nuberika {

// A move-only owner of one Windows handle, closed by Traits::Close when the owner goes away.
template <typename Traits>
class UniqueHandle {
  using Handle = typename Traits::Handle;
  static Handle Invalid() { return Traits::Invalid(); }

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
  explicit operator bool() const { return handle_ != Invalid(); }
  Handle release() { return std::exchange(handle_, Invalid()); }
  void reset(Handle handle = Invalid()) {
    if (handle_ != Invalid()) Traits::Close(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = Invalid();
};

template <typename H, void (*CloseFunction)(H)>
struct NullIsInvalid {
  using Handle = H;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle handle) { CloseFunction(handle); }
};
template <void (*CloseFunction)(HANDLE)>
struct MinusOneIsInvalid {
  using Handle = HANDLE;
  static Handle Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Handle handle) { CloseFunction(handle); }
};

inline void CloseFileHandle(HANDLE handle) { ::CloseHandle(handle); }
inline void FindCloseHandle(HANDLE handle) { ::FindClose(handle); }
inline void DeleteFont(HFONT font) { ::DeleteObject(font); }
inline void DeleteBrush(HBRUSH brush) { ::DeleteObject(brush); }
inline void DestroyMenuHandle(HMENU menu) { ::DestroyMenu(menu); }
inline void FreeGlobal(HGLOBAL block) { ::GlobalFree(block); }
inline void DestroyWindowHandle(HWND window) { ::DestroyWindow(window); }

using UniqueFile = UniqueHandle<MinusOneIsInvalid<CloseFileHandle>>;
using UniqueFind = UniqueHandle<MinusOneIsInvalid<FindCloseHandle>>;
using UniqueFont = UniqueHandle<NullIsInvalid<HFONT, DeleteFont>>;
using UniqueBrush = UniqueHandle<NullIsInvalid<HBRUSH, DeleteBrush>>;
using UniqueMenu = UniqueHandle<NullIsInvalid<HMENU, DestroyMenuHandle>>;
using UniqueGlobal = UniqueHandle<NullIsInvalid<HGLOBAL, FreeGlobal>>;
// A top-level window of no owner, destroyed with its holder.
using UniqueWindow = UniqueHandle<NullIsInvalid<HWND, DestroyWindowHandle>>;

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
