#pragma once

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace nuberika {

// Holds back the keys the user types while a paste's keys go to the target: a letter pressed
// between the paste's Ctrl and its V would reach the target as Ctrl+letter (Ctrl+A selects all,
// and the next letter replaces it). A low-level keyboard hook, on a thread of its own so that it
// answers while the paste's thread waits between its keys, swallows every key event that does
// not carry kOwnKeyMark; when the guard ends they are sent again, in order, after the paste.
class TypedKeysGuard {
 public:
  // dwExtraInfo of the paste's own key events, which pass the hook.
  static constexpr ULONG_PTR kOwnKeyMark = 0x4E55424B;

  // Starts holding keys back. A hook that cannot be set lets keys through as before.
  TypedKeysGuard();
  // Stops holding keys back and sends those held, as typed.
  ~TypedKeysGuard();
  TypedKeysGuard(const TypedKeysGuard&) = delete;
  TypedKeysGuard& operator=(const TypedKeysGuard&) = delete;

  bool active() const { return hooked_; }
  // How many key events were held back (for the tests and the figures).
  size_t heldCount() const;

 private:
  static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
  void Run();

  struct HeldKey {
    DWORD virtualKey;
    DWORD scanCode;
    DWORD flags;
  };
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  bool started_ = false;
  bool hooked_ = false;
  DWORD threadId_ = 0;
  std::vector<HeldKey> held_;
  std::thread thread_;
};

}  // namespace nuberika
