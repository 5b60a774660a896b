// The tips of rows that do not fit on their line or have fields: under the pointer, and beside a
// row the keyboard selects.
#include "ui/row_tooltip.h"

#include <commctrl.h>

#include "core/row_tip.h"
#include "ui/window_parts.h"

namespace nuberika {
namespace {

constexpr UINT_PTR kToolId = 1;
// A tip stays up this long (the longest the control takes), so a long clip can be read.
constexpr int kShowMilliseconds = 32767;

TTTOOLINFOW ToolInfo(HWND list, UINT_PTR id) {
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = list;
  tool.uId = id;
  return tool;
}

UniqueWindow CreateTipWindow(HWND list) {
  UniqueWindow window(::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                        nullptr, ::GetModuleHandleW(nullptr), nullptr));
  HWND tip = window.get();
  if (!tip) return window;
  // A width limit makes the tip break its text at line breaks (and wrap a very long line).
  HMONITOR monitor = ::MonitorFromWindow(list, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  const int width =
      ::GetMonitorInfoW(monitor, &info) ? (info.rcWork.right - info.rcWork.left) * 3 / 4 : 800;
  ::SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, width);
  ::SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, kShowMilliseconds);
  return window;
}

}  // namespace

void RowTooltip::Create(const ListBox& list) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);
  list_ = &list;
  pointerTip_ = CreateTipWindow(list.hwnd());
  keyboardTip_ = CreateTipWindow(list.hwnd());
  HWND listWindow = list.hwnd();
  if (pointerTip_) {
    TTTOOLINFOW tool = ToolInfo(listWindow, kToolId);
    tool.uFlags = 0;
    tool.lpszText = const_cast<wchar_t*>(L"");
    ::SendMessageW(pointerTip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  if (keyboardTip_) {
    TTTOOLINFOW tool = ToolInfo(listWindow, kToolId);
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.lpszText = const_cast<wchar_t*>(L"");
    ::SendMessageW(keyboardTip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void RowTooltip::SetFont(HFONT font) {
  font_ = font;
  for (HWND tip : {pointerTip_.get(), keyboardTip_.get()}) {
    if (tip) ::SendMessageW(tip, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  pointerRow_ = -1;
  pointerText_.clear();
}

std::wstring RowTooltip::TipFor(int32_t row) const {
  const auto start = list_ ? list_->RowStartAt(row) : std::nullopt;
  if (!start) return {};
  bool fits = start->length <= ListBox::kShownLength && !HasLineBreak(start->text);
  if (fits) {
    // Measured as the row draws it, in the list's font.
    const std::wstring shown = RowDisplayText(start->text, ListBox::kShownLength);
    RECT client{};
    ::GetClientRect(list_->hwnd(), &client);
    WindowDC dc(list_->hwnd());
    SIZE extent{};
    if (dc) {
      if (font_) dc.Select(font_);
      ::GetTextExtentPoint32W(dc.get(), shown.c_str(), static_cast<int>(shown.size()), &extent);
    }
    fits = ListBox::kTextInset + extent.cx <= client.right;
  }
  const std::optional<std::wstring> filled = preview_ ? preview_(start->text) : std::nullopt;
  if (!filled) return fits ? std::wstring() : RowTipText(start->text, start->length);
  // The written text, a rule, then what it pastes now.
  return RowTipText(start->text, start->length) + L"\r\n────────\r\n" +
         RowTipText(*filled, filled->size());
}

void RowTooltip::SetToolText(HWND tip, UINT_PTR id, const std::wstring& text) const {
  TTTOOLINFOW tool = ToolInfo(list_->hwnd(), id);
  tool.lpszText = const_cast<wchar_t*>(text.c_str());
  ::SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void RowTooltip::OnListMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!pointerTip_ || !list_) return;
  HWND listWindow = list_->hwnd();
  if (message == WM_MOUSEMOVE) {
    HideKeyboardTip();
    const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const LRESULT hit = ::SendMessageW(listWindow, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
    const int32_t row = HIWORD(hit) ? -1 : static_cast<int32_t>(LOWORD(hit));
    // Worked out again on each move: the rows may have changed under a resting pointer.
    std::wstring text = row < 0 ? std::wstring() : TipFor(row);
    if (row != pointerRow_ || text != pointerText_) {
      pointerRow_ = row;
      pointerText_ = std::move(text);
      // The tool covers the row whose tip it holds; a row that fits gets no tool area at all.
      TTTOOLINFOW tool = ToolInfo(listWindow, kToolId);
      if (!pointerText_.empty()) {
        ::SendMessageW(listWindow, LB_GETITEMRECT, static_cast<WPARAM>(row),
                       reinterpret_cast<LPARAM>(&tool.rect));
      }
      ::SendMessageW(pointerTip_.get(), TTM_POP, 0, 0);
      ::SendMessageW(pointerTip_.get(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
      SetToolText(pointerTip_.get(), kToolId, pointerText_);
    }
  }
  MSG relayed{listWindow, message, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
  ::SendMessageW(pointerTip_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void RowTooltip::OnKeyboardSelection() {
  if (!keyboardTip_ || !list_) return;
  HideKeyboardTip();
  if (pointerTip_) ::SendMessageW(pointerTip_.get(), TTM_POP, 0, 0);
  const auto delay =
      static_cast<UINT>(::SendMessageW(keyboardTip_.get(), TTM_GETDELAYTIME, TTDT_INITIAL, 0));
  ::SetTimer(list_->hwnd(), kKeyboardTipTimer, delay > 0 ? delay : 500, nullptr);
}

void RowTooltip::OnKeyboardTipTimer() {
  if (!list_) return;
  HWND listWindow = list_->hwnd();
  ::KillTimer(listWindow, kKeyboardTipTimer);
  if (::GetFocus() != listWindow) return;
  const int32_t row = list_->SelectedIndex();
  const std::wstring text = row < 0 ? std::wstring() : TipFor(row);
  if (text.empty()) return;
  RECT rowRect{};
  if (::SendMessageW(listWindow, LB_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&rowRect)) == LB_ERR) {
    return;
  }
  RECT client{};
  ::GetClientRect(listWindow, &client);
  // Just below the row, where it does not hide the row itself.
  POINT at{rowRect.left + ListBox::kTextInset, std::min(rowRect.bottom, client.bottom) + 2};
  ::ClientToScreen(listWindow, &at);
  SetToolText(keyboardTip_.get(), kToolId, text);
  ::SendMessageW(keyboardTip_.get(), TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
  TTTOOLINFOW tool = ToolInfo(listWindow, kToolId);
  ::SendMessageW(keyboardTip_.get(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  keyboardTipShown_ = true;
}

void RowTooltip::HideKeyboardTip() {
  if (!list_) return;
  ::KillTimer(list_->hwnd(), kKeyboardTipTimer);
  if (!keyboardTipShown_ || !keyboardTip_) return;
  TTTOOLINFOW tool = ToolInfo(list_->hwnd(), kToolId);
  ::SendMessageW(keyboardTip_.get(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  keyboardTipShown_ = false;
}

void RowTooltip::HideAll() {
  HideKeyboardTip();
  if (pointerTip_) ::SendMessageW(pointerTip_.get(), TTM_POP, 0, 0);
  pointerRow_ = -1;
  pointerText_.clear();
}

}  // namespace nuberika
