#pragma once

#include <windows.h>

namespace nuberika {

// What sees each of the list's messages before the list box does.
class ListMessageHandler {
 public:
  // True when it handled the message and the list box must not, with `result` the message's
  // result.
  virtual bool OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

 protected:
  ~ListMessageHandler() = default;
};

// What the list's replacement procedure needs, kept for the list's life: the handler that sees
// each of the list's messages first and the list box's own procedure, which gets every message
// the handler leaves to it. The list's GWLP_USERDATA points here. A list that outlives it (its
// window is destroyed after the window's members) gets its own procedure back, so nothing points
// here.
struct ListMessageForwarding {
  ListMessageForwarding() = default;
  ListMessageForwarding(const ListMessageForwarding&) = delete;
  ListMessageForwarding& operator=(const ListMessageForwarding&) = delete;
  ~ListMessageForwarding();

  ListMessageHandler* handler = nullptr;
  WNDPROC listProc = nullptr;
  // The list whose procedure is replaced; null once it is destroyed.
  HWND list = nullptr;

  // Hands a message to the list box's own procedure.
  LRESULT CallList(HWND list, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::CallWindowProcW(listProc, list, message, wParam, lParam);
  }
};

// Gives every message of the list to the handler before the list box; false when the list's
// procedure could not be replaced.
bool ForwardListMessages(HWND list, ListMessageHandler& handler, ListMessageForwarding& forwarding);

}  // namespace nuberika
