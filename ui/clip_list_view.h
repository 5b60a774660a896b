#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/clip_search.h"
#include "core/drag_move.h"
#include "core/ime_enter_guard.h"
#include "platform/unique_handle.h"
#include "ui/clip_rows.h"
#include "ui/list_box.h"
#include "ui/list_look.h"
#include "ui/list_messages.h"
#include "ui/row_tooltip.h"
#include "ui/window_parts.h"

namespace nuberika {

// What the user asks of the clips with the list's keys and mouse, beyond what the list itself does.
class ClipListEvents {
 public:
  // Enter (not the one that confirms an input method's composition) with a row selected.
  virtual void OnListEnter() = 0;
  // Ctrl+C with a row selected.
  virtual void OnListCopy() = 0;
  // Ctrl+Z / Ctrl+Y: 取り消し / やり直し.
  virtual void OnListUndo() = 0;
  virtual void OnListRedo() = 0;
  virtual void OnListEscape() = 0;
  // Delete, Insert, F2: 削除, 追加, 編集.
  virtual void OnListDelete() = 0;
  virtual void OnListInsert() = 0;
  virtual void OnListEdit() = 0;
  // Alt+Up (-1) / Alt+Down (1).
  virtual void OnListMoveByOne(int offset) = 0;
  // A button let go over the list after `press`: the drag's release.
  virtual void OnListDrop(const DragPress& press) = 0;

 protected:
  ~ClipListEvents() = default;
};

// The list of clips as the user sees it: the list box, the tips of rows that do not fit, the
// list's font and colours, type-to-find, the guard that keeps an input method's Enter from
// copying, and the press that may start a drag. It sees each of the list box's messages first and
// tells its events what the user asked for; it is the only writer of the list's rows besides the
// clip table's own operations.
class ClipListView final : public ListMessageHandler, public ClipRows {
 public:
  explicit ClipListView(ClipListEvents& events) : events_(events) {}
  ClipListView(const ClipListView&) = delete;
  ClipListView& operator=(const ClipListView&) = delete;

  // The list box as a child of `parent`, at its place at that DPI, in the list's look. False
  // when it could not be made or its messages could not be seen first.
  bool Create(HWND parent, int id, const ControlPlace& place, UINT dpi);
  ListBox& list() { return list_; }
  const ListBox& list() const { return list_; }
  HWND hwnd() const { return list_.hwnd(); }

  // The list's font and colours as they are now, and a change of them (applied at once).
  const ListLook& look() const { return look_; }
  void SetLook(const ListLook& look);
  // The window moved to a monitor of another DPI: the list's font follows.
  void SetDpi(UINT dpi);
  // The parent's WM_MEASUREITEM, WM_DRAWITEM and WM_CTLCOLORLISTBOX for the list. Rows measured
  // before the list has its font take `fallback`'s height.
  UINT RowHeight(HWND parent, HFONT fallback) const;
  void DrawItem(const DRAWITEMSTRUCT& item) const;
  // The parent's WM_VKEYTOITEM: Ctrl+C copies the selected row, as a double click does; Ctrl+Z
  // and Ctrl+Y take the last change back and make it again.
  LRESULT OnKeyToItem(WPARAM wParam, LPARAM lParam);
  LRESULT Colors(HDC dc) const;

  // The selection moved by keyboard: the selected row's tip shows after the delay.
  void OnKeyboardSelection() { rowTip_.OnKeyboardSelection(); }
  void HideRowTips() { rowTip_.HideAll(); }
  // What a row with fields pastes now, shown in its tip below the written text.
  void SetTipPreview(RowTooltip::Preview preview) { rowTip_.SetPreview(std::move(preview)); }
  // The drag's press and release, as the list's button messages give them; the window losing the
  // activation cancels a drag under way.
  void OnButtonDown() { RememberDragPress(list_, dragPress_); }
  void OnButtonUp() { events_.OnListDrop(dragPress_); }
  void CancelDrag() { dragPress_.cancelled = true; }

  // ClipRows: what the data file's keeper changes.
  const ListControl& rows() const override { return list_; }
  HWND listWindow() const override { return list_.hwnd(); }
  void AppendRows(std::span<const ClipText> clips) override;
  void ReplaceRows(std::span<const ClipText> clips, Selection selection) override;

  bool OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void ApplyLook();
  bool OnKey(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool OnEnterKey(UINT message, WPARAM wParam, LPARAM lParam);
  bool OnCharacter(wchar_t character);
  bool OnMouse(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // A printable character typed on the list at `time` (the message's time): selects the next row
  // containing what was typed so far, or beeps.
  void FindTypedCharacter(wchar_t character, uint32_t time);

  ClipListEvents& events_;
  ListBox list_;
  ListMessageForwarding forwarding_;
  // The tips of rows that do not fit on their line.
  RowTooltip rowTip_;
  ListLook look_;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  UniqueFont font_;
  UniqueBrush brush_;
  // The press that may start a drag.
  DragPress dragPress_;
  // What was typed on the list so far, for type-to-find.
  TypeAheadSearch typeAhead_;
  ImeEnterGuard imeEnter_;
};

}  // namespace nuberika
