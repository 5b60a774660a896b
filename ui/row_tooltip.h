#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/unique_handle.h"
#include "ui/list_box.h"
#include "ui/message_ids.h"

namespace nuberika {

// The tips that show a row's whole text when the row does not fit on its line (it has a line
// break, or is wider than the list), and below it, for a row with fields, what it pastes now: one
// under the pointer when the pointer rests on such a row,
// one beside the row when the keyboard selects it, after the same short delay. Both take the
// list's font. The tip windows have no owner: a topmost window owned by the main window would
// keep Wine from taking the main window in and out of the topmost band (前面に表示する).
class RowTooltip {
 public:
  // The timer (on the list) that shows the keyboard tip.
  static constexpr UINT_PTR kKeyboardTipTimer = message_ids::kKeyboardTipTimer;

  // The clip as it would paste now, or nothing when that is what is written.
  using Preview = std::function<std::optional<std::wstring>(std::wstring_view clip)>;

  void Create(const ListBox& list);
  void SetPreview(Preview preview) { preview_ = std::move(preview); }
  void SetFont(HFONT font);

  // The list's mouse messages, before the list box handles them.
  void OnListMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The selection moved by keyboard: the selected row's tip shows after the delay.
  void OnKeyboardSelection();
  // kKeyboardTipTimer ran out.
  void OnKeyboardTipTimer();
  // The list lost the focus, scrolled or changed its rows: no tip stays.
  void HideAll();

 private:
  // The tip's text for a row that does not fit or has fields, or the empty text for one that fits
  // and has none.
  std::wstring TipFor(int32_t row) const;
  void SetToolText(HWND tip, UINT_PTR id, const std::wstring& text) const;
  void HideKeyboardTip();

  const ListBox* list_ = nullptr;
  Preview preview_;
  HFONT font_ = nullptr;
  UniqueWindow pointerTip_;
  UniqueWindow keyboardTip_;
  // The row under the pointer whose tip the pointer tip holds (-1: none).
  int32_t pointerRow_ = -1;
  std::wstring pointerText_;
  bool keyboardTipShown_ = false;
};

}  // namespace nuberika
