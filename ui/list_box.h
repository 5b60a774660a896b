#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/list_control.h"

namespace nuberika {

// The clip list: a single-selection list box that keeps rows in insertion order. Rows are owner
// drawn on one line each, a line break shown as a mark, while the row's text stays exactly as put
// in.
class ListBox final : public ListControl {
 public:
  static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                                  LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                  LBS_WANTKEYBOARDINPUT;

  void Attach(HWND list) { list_ = list; }
  HWND hwnd() const { return list_; }

  int32_t Count() const override;
  void Append(const std::wstring& text) override;
  void InsertAt(int32_t index, const std::wstring& text) override;
  void RemoveAt(int32_t index) override;
  void Clear() override;
  int32_t SelectedIndex() const override;
  std::wstring TextAt(int32_t index) const override;

 private:
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessageW(list_, message, wParam, lParam);
  }

  HWND list_ = nullptr;
};

// The colours of the list: plain 0x00BBGGRR values, or system colour references (top bit set)
// that follow the user's theme.
inline constexpr uint32_t kSystemWindowText = 0x80000008;
inline constexpr uint32_t kSystemWindowBackground = 0x80000005;
COLORREF ResolveColor(uint32_t color);

// The mark shown for a line break: an arrow that Japanese fonts carry, drawn dimmer than the text.
inline constexpr wchar_t kLineBreakMark = L'↓';
// The text shown for a row: one line, each line break (CR LF, CR or LF) shown as the mark.
std::wstring RowDisplayText(std::wstring_view text, size_t maxLength);

// Draws one row of an owner-drawn list box in the given colours.
void DrawClipRow(const DRAWITEMSTRUCT& item, COLORREF textColor, COLORREF backColor);

}  // namespace nuberika
