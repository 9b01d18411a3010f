/*
 * One move-only template owns handles of several kinds; a traits type supplies the empty value and
 * the closing call. Moving leaves the source empty, so its destructor closes nothing. The scoped
 * selection owns neither DC nor object and only puts back what the DC held before, so it must end
 * before either is closed.
 */
#pragma once
// Owners for Win32 handles, so that every handle the program takes has one
// place that gives it back.

#include <windows.h>

#include <utility>

namespace quorvan {

template <typename Handle, typename Traits>
class UniqueOwner {
 public:
  UniqueOwner() = default;
  explicit UniqueOwner(Handle handle) : handle_(handle) {}
  UniqueOwner(const UniqueOwner&) = delete;
  UniqueOwner& operator=(const UniqueOwner&) = delete;
  UniqueOwner(UniqueOwner&& other) noexcept : handle_(std::exchange(other.handle_, Traits::Invalid())) {}
  UniqueOwner& operator=(UniqueOwner&& other) noexcept {
    if (this != &other) {
      // The source is emptied before the old handle here is closed, so the two owners never hold
      // the same handle at once.
      Reset(std::exchange(other.handle_, Traits::Invalid()));
    }
    return *this;
  }
  ~UniqueOwner() { Reset(); }

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::Invalid(); }
  // The handle held is closed first, so a new one passed in must be a different handle.
  void Reset(Handle handle = Traits::Invalid()) {
    if (handle_ != Traits::Invalid()) {
      Traits::Close(handle_);
    }
    handle_ = handle;
  }

 private:
  Handle handle_ = Traits::Invalid();
};

struct KernelHandleTraits {
  static HANDLE Invalid() { return nullptr; }
  static void Close(HANDLE h) { ::CloseHandle(h); }
};
struct GdiObjectTraits {
  static HGDIOBJ Invalid() { return nullptr; }
  static void Close(HGDIOBJ h) { ::DeleteObject(h); }
};
struct MemoryDcTraits {
  static HDC Invalid() { return nullptr; }
  static void Close(HDC h) { ::DeleteDC(h); }
};
struct IconTraits {
  static HICON Invalid() { return nullptr; }
  static void Close(HICON h) { ::DestroyIcon(h); }
};

using UniqueKernelHandle = UniqueOwner<HANDLE, KernelHandleTraits>;
using UniqueGdiObject = UniqueOwner<HGDIOBJ, GdiObjectTraits>;
using UniqueMemoryDc = UniqueOwner<HDC, MemoryDcTraits>;
using UniqueIcon = UniqueOwner<HICON, IconTraits>;

// Selects an object into a DC for the life of a scope.
class ScopedSelect {
 public:
  ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;
  // A bitmap must not be deleted while a DC still has it selected.
  ~ScopedSelect() { ::SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace quorvan
