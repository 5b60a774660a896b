#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace nuberika {

// One icon of a window in the notification area (Shell_NotifyIconW, NOTIFYICON_VERSION_4): its
// clicks reach the window as the callback message, with the event in LOWORD(lParam). The icon
// is removed when the object goes.
class NotifyIcon {
 public:
  NotifyIcon() = default;
  NotifyIcon(const NotifyIcon&) = delete;
  NotifyIcon& operator=(const NotifyIcon&) = delete;
  ~NotifyIcon() { Remove(); }

  // Adds the icon for `owner`; the icon handle must outlive the object (a shared icon). False when
  // the shell refused it, for instance when no taskbar runs yet; AddAgain tries again later.
  bool Add(HWND owner, UINT callbackMessage, HICON icon, const std::wstring& tip);
  // The text shown when the pointer rests on the icon (at most 127 characters are shown).
  bool SetTip(const std::wstring& tip);
  const std::wstring& tip() const { return tip_; }
  // Explorer started again and forgot every icon: the icon is added once more, as it was.
  bool AddAgain();
  // The icon leaves the notification area; nothing when it is not there.
  void Remove();
  bool shown() const { return shown_; }

  // The message Explorer sends to every top-level window when its taskbar has been made again.
  static UINT TaskbarCreatedMessage();

 private:
  NOTIFYICONDATAW Data(UINT flags) const;

  HWND owner_ = nullptr;
  UINT callbackMessage_ = 0;
  HICON icon_ = nullptr;
  std::wstring tip_;
  bool shown_ = false;
};

}  // namespace nuberika
