#include "platform/message_box.h"

namespace nuberika {

void TellUser(HWND owner, const std::wstring& text, UINT icon) {
  ::MessageBoxW(owner, text.c_str(), kAppTitle, MB_OK | icon);
}

bool AskUser(HWND owner, const std::wstring& text) {
  return ::MessageBoxW(owner, text.c_str(), kAppTitle, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace nuberika
