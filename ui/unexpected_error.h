#pragma once

#include <windows.h>

#include <exception>

#include "platform/message_box.h"
#include "ui/messages.h"

namespace nuberika {

// Runs one piece of a window's work so that an exception (std::bad_alloc on a huge file, say) never
// crosses the system's code between the window procedure and the message loop: the user is told
// once, and the program keeps running with what it has. False when the work did not finish.
template <typename Work>
bool RunGuarded(HWND owner, Work&& work) {
  try {
    work();
    return true;
  } catch (...) {
    TellUser(owner, messages::kUnexpectedError, MB_ICONERROR);
    return false;
  }
}

}  // namespace nuberika
