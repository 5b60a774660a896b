#include "ui/balloon_notice.h"

#include <commctrl.h>

namespace nuberika {
namespace {

constexpr UINT_PTR kToolId = 1;

TTTOOLINFOW ToolInfo(HWND anchor) {
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = anchor;
  tool.uId = kToolId;
  return tool;
}

}  // namespace

void BalloonNotice::Show(HWND anchor, const std::wstring& title, const std::wstring& text) {
  if (!anchor) return;
  if (!tip_ || anchor_ != anchor) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    // Owned by the anchor's window, so it goes with it and stays above it.
    tip_.reset(::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                 WS_POPUP | TTS_NOPREFIX | TTS_BALLOON | TTS_ALWAYSTIP,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 ::GetAncestor(anchor, GA_ROOT), nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr));
    if (!tip_) return;
    anchor_ = anchor;
    TTTOOLINFOW tool = ToolInfo(anchor);
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.lpszText = const_cast<wchar_t*>(L"");
    ::SendMessageW(tip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(tip_.get(), TTM_SETMAXTIPWIDTH, 0, 360);
  }
  text_ = text;
  TTTOOLINFOW tool = ToolInfo(anchor);
  tool.lpszText = text_.data();
  ::SendMessageW(tip_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  ::SendMessageW(tip_.get(), TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(title.c_str()));
  RECT rect{};
  ::GetWindowRect(anchor, &rect);
  ::SendMessageW(tip_.get(), TTM_TRACKPOSITION, 0,
                 MAKELPARAM((rect.left + rect.right) / 2, rect.top + 8));
  ::SendMessageW(tip_.get(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  shown_ = true;
  shownAt_ = ::GetTickCount64();
}

void BalloonNotice::Hide() {
  if (!shown_) return;
  shown_ = false;
  TTTOOLINFOW tool = ToolInfo(anchor_);
  ::SendMessageW(tip_.get(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

void BalloonNotice::Expire() {
  if (shown_ && ::GetTickCount64() - shownAt_ >= kShownMilliseconds) Hide();
}

HWND BalloonNotice::ShownWindow() const { return shown_ ? tip_.get() : nullptr; }

}  // namespace nuberika
