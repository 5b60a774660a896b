#include "platform/typed_keys_guard.h"

#include "platform/unique_handle.h"

namespace nuberika {
namespace {

using UniqueHook = UniqueHandle<HHOOK, ::UnhookWindowsHookEx>;

// A low-level hook gets no context: the guard whose thread set it, for that thread only.
thread_local TypedKeysGuard* hookOwner = nullptr;

}  // namespace

TypedKeysGuard::TypedKeysGuard() : thread_([this] { Run(); }) {
  std::unique_lock lock(mutex_);
  ready_.wait(lock, [this] { return started_; });
}

TypedKeysGuard::~TypedKeysGuard() {
  ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  thread_.join();
  std::vector<INPUT> inputs;
  for (const HeldKey& key : held_) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(key.virtualKey);
    input.ki.wScan = static_cast<WORD>(key.scanCode);
    input.ki.dwFlags = ((key.flags & LLKHF_EXTENDED) ? KEYEVENTF_EXTENDEDKEY : 0) |
                       ((key.flags & LLKHF_UP) ? KEYEVENTF_KEYUP : 0);
    inputs.push_back(input);
  }
  if (!inputs.empty()) {
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  }
}

size_t TypedKeysGuard::heldCount() const {
  std::lock_guard lock(mutex_);
  return held_.size();
}

void TypedKeysGuard::Run() {
  hookOwner = this;
  // The thread's message queue exists before the quit can be posted to it.
  MSG message{};
  ::PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  const UniqueHook hook(
      ::SetWindowsHookExW(WH_KEYBOARD_LL, HookProc, ::GetModuleHandleW(nullptr), 0));
  {
    std::lock_guard lock(mutex_);
    threadId_ = ::GetCurrentThreadId();
    hooked_ = static_cast<bool>(hook);
    started_ = true;
  }
  ready_.notify_all();
  while (hook && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::DispatchMessageW(&message);
  }
}

LRESULT CALLBACK TypedKeysGuard::HookProc(int code, WPARAM wParam, LPARAM lParam) {
  const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
  if (code == HC_ACTION && hookOwner && key->dwExtraInfo != kOwnKeyMark) {
    std::lock_guard lock(hookOwner->mutex_);
    hookOwner->held_.push_back({key->vkCode, key->scanCode, key->flags});
    return 1;
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace nuberika
