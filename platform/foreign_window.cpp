#include "platform/foreign_window.h"

#include <string>
#include <vector>

#include "platform/unique_handle.h"

namespace nuberika {
namespace {

using UniqueToken = UniqueHandle<HANDLE, ::CloseHandle>;

// The mandatory integrity level of a process's token (SECURITY_MANDATORY_*_RID), or nothing.
std::optional<DWORD> IntegrityLevel(HANDLE process) {
  UniqueToken token;
  if (!::OpenProcessToken(process, TOKEN_QUERY, token.put())) return std::nullopt;
  DWORD size = 0;
  ::GetTokenInformation(token.get(), TokenIntegrityLevel, nullptr, 0, &size);
  if (size == 0) return std::nullopt;
  std::vector<unsigned char> buffer(size);
  if (!::GetTokenInformation(token.get(), TokenIntegrityLevel, buffer.data(), size, &size)) {
    return std::nullopt;
  }
  const auto* label = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data());
  const PSID sid = label->Label.Sid;
  if (!::IsValidSid(sid) || *::GetSidSubAuthorityCount(sid) == 0) return std::nullopt;
  return *::GetSidSubAuthority(sid, *::GetSidSubAuthorityCount(sid) - 1u);
}

}  // namespace

std::optional<ScreenRect> CaretOnScreen(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
  if (thread == 0 || !::GetGUIThreadInfo(thread, &info) || !info.hwndCaret) return std::nullopt;
  RECT caret = info.rcCaret;
  ::MapWindowPoints(info.hwndCaret, nullptr, reinterpret_cast<POINT*>(&caret), 2);
  return ScreenRect{caret.left, caret.top, caret.right, caret.bottom};
}

ScreenPoint PointerOnScreen() {
  POINT point{};
  ::GetCursorPos(&point);
  return {point.x, point.y};
}

ScreenRect WorkAreaAt(ScreenPoint point) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  const HMONITOR monitor = ::MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONEAREST);
  if (!::GetMonitorInfoW(monitor, &info)) {
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
  }
  return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

bool ReadyForKeys(HWND window) {
  if (!::IsWindow(window) || ::GetForegroundWindow() != window) return false;
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
  if (!::GetGUIThreadInfo(thread, &info) || !info.hwndFocus) return false;
  return info.hwndFocus == window || ::IsChild(window, info.hwndFocus);
}

bool TakesKeysFromThisProgram(HWND window) {
  DWORD processId = 0;
  ::GetWindowThreadProcessId(window, &processId);
  const std::optional<DWORD> own = IntegrityLevel(::GetCurrentProcess());
  if (!own) return true;  // nothing to compare with: the keys are tried
  UniqueProcess process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return false;
  const std::optional<DWORD> theirs = IntegrityLevel(process.get());
  return theirs && *theirs <= *own;
}

namespace {

using UniqueDesktop = UniqueHandle<HDESK, ::CloseDesktop>;

std::wstring DesktopName(HDESK desktop) {
  wchar_t name[256] = {};
  DWORD needed = 0;
  if (!::GetUserObjectInformationW(desktop, UOI_NAME, name, sizeof(name), &needed)) return {};
  return name;
}

}  // namespace

bool InputGoesToThisDesktop() {
  // The secure desktop cannot be opened by a user's program at all.
  const UniqueDesktop input(::OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS));
  if (!input) return false;
  const std::wstring inputName = DesktopName(input.get());
  return inputName.empty() || inputName == DesktopName(::GetThreadDesktop(::GetCurrentThreadId()));
}

}  // namespace nuberika
