#include "platform/notify_icon.h"

#include <shellapi.h>

#include <algorithm>

namespace nuberika {
namespace {

// The window has one icon.
constexpr UINT kIconId = 1;

}  // namespace

NOTIFYICONDATAW NotifyIcon::Data(UINT flags) const {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = owner_;
  data.uID = kIconId;
  data.uFlags = flags;
  data.uCallbackMessage = callbackMessage_;
  data.hIcon = icon_;
  const size_t length = std::min(tip_.size(), std::size(data.szTip) - 1);
  std::copy_n(tip_.begin(), length, data.szTip);
  data.szTip[length] = L'\0';
  return data;
}

bool NotifyIcon::Add(HWND owner, UINT callbackMessage, HICON icon, const std::wstring& tip) {
  Remove();
  owner_ = owner;
  callbackMessage_ = callbackMessage;
  icon_ = icon;
  tip_ = tip;
  return AddAgain();
}

bool NotifyIcon::AddAgain() {
  if (!owner_) return false;
  // Version 4 shows the standard tip only with NIF_SHOWTIP.
  NOTIFYICONDATAW data = Data(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP);
  // After a restart of Explorer the old entry is gone; within one Explorer it is replaced.
  if (shown_) ::Shell_NotifyIconW(NIM_DELETE, &data);
  shown_ = ::Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
  if (shown_) {
    data.uVersion = NOTIFYICON_VERSION_4;
    ::Shell_NotifyIconW(NIM_SETVERSION, &data);
  }
  return shown_;
}

bool NotifyIcon::SetTip(const std::wstring& tip) {
  tip_ = tip;
  if (!shown_) return false;
  NOTIFYICONDATAW data = Data(NIF_TIP | NIF_SHOWTIP);
  return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

void NotifyIcon::Remove() {
  if (!shown_) return;
  NOTIFYICONDATAW data = Data(0);
  ::Shell_NotifyIconW(NIM_DELETE, &data);
  shown_ = false;
}

UINT NotifyIcon::TaskbarCreatedMessage() { return ::RegisterWindowMessageW(L"TaskbarCreated"); }

}  // namespace nuberika
