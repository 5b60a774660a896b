#pragma once

#include <windows.h>

#include <string>

#include "platform/notify_icon.h"
#include "ui/message_ids.h"

namespace nuberika {

// The program's icon in the notification area and 表示 > 最小化時は通知領域に入れる: the icon is
// added with the tip given, added again when Explorer starts again, and removed before the window
// goes. Its clicks are turned into what they ask of the window; it knows nothing of the chord.
class NotificationArea {
 public:
  // What the icon's clicks come as; LOWORD(lParam) tells the event (NOTIFYICON_VERSION_4).
  static constexpr UINT kIconMessage = message_ids::kNotifyIconMessage;

  // What a click on the icon asks of the window.
  enum class Request {
    kNone,
    // A left click: the window shows in front, or is minimised when it is in front already.
    kToggle,
    // The icon chosen with the keyboard (Enter may report it twice): the window only shows.
    kShow,
  };

  // Without a taskbar yet (a start at logon), TaskbarCreated adds it when there is one.
  void AddIcon(HWND window, const std::wstring& tip);
  void SetTip(const std::wstring& tip) { icon_.SetTip(tip); }
  void RemoveIcon() { icon_.Remove(); }
  NotifyIcon& icon() { return icon_; }

  // kIconMessage: a click asks for a toggle or a show; the right click's menu (表示 and 終了)
  // is shown here and its choice reaches the window as WM_COMMAND.
  Request OnIconMessage(HWND window, UINT event, WPARAM anchor);
  // Explorer started again: the icon goes back into the notification area. True when `message`
  // is the one that says so.
  bool OnTaskbarCreated(UINT message);
  // True when a toggle minimises the window: it is shown and in front, or was until the click on
  // the taskbar took the activation from it.
  bool WindowInFront(HWND window) const;

  // WM_ACTIVATE of the window: remembers whether the taskbar took the activation.
  void OnActivate(WPARAM wParam, LPARAM lParam);
  // The window was minimised: it leaves the taskbar when the option is on and the icon is there
  // to bring it back.
  void OnMinimized(HWND window) const;

  // 表示 > 最小化時は通知領域に入れる, shown as the menu item's check mark of `window`.
  void SetHideWhenMinimized(HWND window, bool on);
  bool hideWhenMinimized() const { return hideWhenMinimized_; }

 private:
  NotifyIcon icon_;
  const UINT taskbarCreatedMessage_ = NotifyIcon::TaskbarCreatedMessage();
  bool hideWhenMinimized_ = false;
  // The window was in front until the taskbar took the activation (a click on the icon there).
  bool lostFrontToTaskbar_ = false;
};

}  // namespace nuberika
