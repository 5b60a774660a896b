// The list's messages handed to its handler before the list box: its window procedure replaced,
// and put back when the list or the forwarding goes.
#include "ui/list_messages.h"

#include <windows.h>

#include "ui/unexpected_error.h"

namespace nuberika {
namespace {

LRESULT CALLBACK ListMessagesProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

// Puts the list box's own procedure back unless another one was put over this one since, and lets
// go of the list.
void StopForwarding(ListMessageForwarding& forwarding) {
  HWND list = forwarding.list;
  if (::GetWindowLongPtrW(list, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(ListMessagesProc)) {
    ::SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(forwarding.listProc));
  }
  ::SetWindowLongPtrW(list, GWLP_USERDATA, 0);
  forwarding.list = nullptr;
}

// A plain replacement of the list's procedure rather than SetWindowSubclass: that one finds its
// data through a window property on every message, which under Wine made each row a load adds
// cost 0.1 to 0.5 ms (501 rows took 60 to 500 ms instead of about 14).
LRESULT CALLBACK ListMessagesProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* forwarding =
      reinterpret_cast<ListMessageForwarding*>(::GetWindowLongPtrW(list, GWLP_USERDATA));
  const WNDPROC listProc = forwarding->listProc;
  if (message == WM_NCDESTROY) {
    StopForwarding(*forwarding);
    return ::CallWindowProcW(listProc, list, message, wParam, lParam);
  }
  LRESULT result = 0;
  bool handled = false;
  RunGuarded(
      list, [&] { handled = forwarding->handler->OnListMessage(message, wParam, lParam, result); });
  if (handled) return result;
  return ::CallWindowProcW(listProc, list, message, wParam, lParam);
}

}  // namespace

bool ForwardListMessages(HWND list, ListMessageHandler& handler,
                         ListMessageForwarding& forwarding) {
  forwarding.handler = &handler;
  forwarding.list = list;
  ::SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&forwarding));
  forwarding.listProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListMessagesProc)));
  return forwarding.listProc != nullptr;
}

ListMessageForwarding::~ListMessageForwarding() {
  if (list && ::GetWindowLongPtrW(list, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this)) {
    StopForwarding(*this);
  }
}

}  // namespace nuberika
