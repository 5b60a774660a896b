// The clip list's view: its messages, seen before the list box (keys: Enter copies, but not the
// Enter that confirms an input method's composition; Alt+Up / Alt+Down move, Delete / Insert / F2
// run 削除 / 追加 / 編集; typed characters find a row; the mouse starts and ends a drag and shows
// the rows' tips), its font and colours, and the rows the data file's keeper hands over.
#include "ui/clip_list_view.h"

#include <cstdlib>

#include "platform/dpi.h"
#include "platform/ime_composition.h"

namespace nuberika {
namespace {

bool KeyHeld(int virtualKey) { return ::GetKeyState(virtualKey) < 0; }

// The alt key is held with a key press of WM_SYSKEYDOWN (bit 29 of lParam, the context code).
bool AltHeld(LPARAM lParam) { return (lParam & (1 << 29)) != 0; }

bool Printable(wchar_t c) { return c >= 0x20 && c != 0x7F; }

// Bit 30 of a key message's lParam: the key was down before (an auto-repeat).
bool Repeated(LPARAM lParam) { return (lParam & (1 << 30)) != 0; }

// Enter, also when an input method took it and Windows gives VK_PROCESSKEY in its place.
bool IsEnterKey(HWND list, WPARAM wParam, LPARAM lParam) {
  return wParam == VK_RETURN ||
         (wParam == VK_PROCESSKEY && KeyTakenByIme(list, lParam) == VK_RETURN);
}

UniqueFont CreateListFont(const ListLook& look, UINT dpi) {
  return UniqueFont(::CreateFontW(
      PointsToFontHeight(look.sizePoints, dpi), 0, 0, 0, look.bold ? FW_BOLD : FW_NORMAL,
      look.italic, look.underline, look.strikethrough, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, look.faceName.c_str()));
}

int FontRowHeight(HWND window, HFONT font) {
  WindowDC dc(window);
  TEXTMETRICW metrics{};
  if (dc) {
    dc.Select(font);
    ::GetTextMetricsW(dc.get(), &metrics);
  }
  return metrics.tmHeight > 0 ? metrics.tmHeight : 12;
}

}  // namespace

bool ClipListView::Create(HWND parent, int id, const ControlPlace& place, UINT dpi) {
  dpi_ = dpi;
  list_.Attach(CreateChild(parent,
                           {.className = L"LISTBOX",
                            .style = ListBox::kStyle & ~WS_CHILD & ~WS_VISIBLE,
                            .exStyle = WS_EX_CLIENTEDGE,
                            .id = id,
                            .place = place},
                           dpi));
  if (!list_.hwnd() || !ForwardListMessages(list_.hwnd(), *this, forwarding_)) return false;
  // The rows' tips are a help, not a need: the list works without them.
  rowTip_.Create(list_);
  return true;
}

void ClipListView::SetLook(const ListLook& look) {
  look_ = look;
  ApplyLook();
}

void ClipListView::SetDpi(UINT dpi) {
  dpi_ = dpi;
  ApplyLook();
}

void ClipListView::ApplyLook() {
  UniqueFont font = CreateListFont(look_, dpi_);
  if (!font) return;
  HWND list = list_.hwnd();
  ::SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  rowTip_.SetFont(font.get());
  ::SendMessageW(list, LB_SETITEMHEIGHT, 0, FontRowHeight(list, font.get()));
  font_ = std::move(font);
  brush_.reset(::CreateSolidBrush(ResolveColor(look_.backColor)));
  ::InvalidateRect(list, nullptr, TRUE);
}

UINT ClipListView::RowHeight(HWND parent, HFONT fallback) const {
  return static_cast<UINT>(FontRowHeight(parent, font_ ? font_.get() : fallback));
}

void ClipListView::DrawItem(const DRAWITEMSTRUCT& item) const {
  if (item.hwndItem != list_.hwnd()) return;
  list_.DrawRow(item, ResolveColor(look_.foreColor), ResolveColor(look_.backColor));
}

LRESULT ClipListView::OnKeyToItem(WPARAM wParam, LPARAM lParam) {
  if (!KeyHeld(VK_CONTROL) || reinterpret_cast<HWND>(lParam) != list_.hwnd()) {
    return -1;
  }
  switch (LOWORD(wParam)) {
    case 'C':
      // With no row selected the clipboard keeps what it holds.
      if (list_.SelectedIndex() > -1) events_.OnListCopy();
      return -2;
    case 'Z':
      events_.OnListUndo();
      return -2;
    case 'Y':
      events_.OnListRedo();
      return -2;
    default:
      return -1;
  }
}

LRESULT ClipListView::Colors(HDC dc) const {
  ::SetBkColor(dc, ResolveColor(look_.backColor));
  ::SetTextColor(dc, ResolveColor(look_.foreColor));
  return reinterpret_cast<LRESULT>(brush_.get());
}

void ClipListView::AppendRows(std::span<const ClipText> clips) {
  const auto redraw = list_.PauseRedraw();
  for (const ClipText& clip : clips) list_.Append(clip);
}

void ClipListView::ReplaceRows(std::span<const ClipText> clips, Selection selection) {
  if (selection == Selection::kNone) {
    const auto redraw = list_.PauseRedraw();
    list_.Clear();
    for (const ClipText& clip : clips) list_.Append(clip);
    FollowDragPress(list_, dragPress_);
    return;
  }
  // The same clip stays selected, and the rows in view stay in view.
  const HWND list = list_.hwnd();
  const int32_t selected = list_.SelectedIndex();
  const std::wstring selectedText = list_.TextAt(selected);
  const LRESULT top = ::SendMessageW(list, LB_GETTOPINDEX, 0, 0);
  const auto redraw = list_.PauseRedraw();
  list_.Clear();
  for (const ClipText& clip : clips) list_.Append(clip);
  // A drag held meanwhile goes on with its clip only where that clip is one row of the new ones.
  FollowDragPress(list_, dragPress_);
  ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
  if (selected > -1) {
    int32_t nearest = -1;
    for (int32_t row = 0; row < static_cast<int32_t>(clips.size()); ++row) {
      if (clips[static_cast<size_t>(row)].str() != selectedText) continue;
      if (nearest < 0 || std::abs(row - selected) < std::abs(nearest - selected)) nearest = row;
    }
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(nearest), 0);
  }
}

bool ClipListView::OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_GETDLGCODE:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return OnKey(message, wParam, lParam, result);
    case WM_CHAR:
    case WM_IME_CHAR:
      return OnCharacter(static_cast<wchar_t>(wParam));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      return OnMouse(message, wParam, lParam, result);
    case WM_TIMER:
      if (wParam != RowTooltip::kKeyboardTipTimer) return false;
      rowTip_.OnKeyboardTipTimer();
      return true;
    case WM_IME_STARTCOMPOSITION:
      imeEnter_.CompositionStarted();
      return false;
    case WM_IME_ENDCOMPOSITION:
      imeEnter_.CompositionEnded();
      return false;
    case WM_KEYUP:
      imeEnter_.KeyReleased(IsEnterKey(list_.hwnd(), wParam, lParam));
      return false;
    case WM_KILLFOCUS:
      imeEnter_.FocusLost();
      rowTip_.HideAll();
      return false;
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
      rowTip_.HideAll();
      return false;
    default:
      return false;
  }
}

bool ClipListView::OnKey(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  HWND list = list_.hwnd();
  if (message == WM_GETDLGCODE) {
    // The message loop's dialog handling would turn Enter and Esc into button presses of the
    // window; on the list they are the list's keys.
    result = forwarding_.CallList(list, message, wParam, lParam);
    const auto* pending = reinterpret_cast<const MSG*>(lParam);
    if (pending && pending->message == WM_KEYDOWN &&
        (pending->wParam == VK_RETURN || pending->wParam == VK_ESCAPE)) {
      result |= DLGC_WANTMESSAGE;
    }
    return true;
  }
  if (message == WM_SYSKEYDOWN) {
    // Handled here, then still given to the list box: the system's menu key handling must see a
    // key pressed with Alt, or releasing Alt would open the menu bar.
    if (AltHeld(lParam) && !KeyHeld(VK_CONTROL) && !KeyHeld(VK_SHIFT) &&
        (wParam == VK_UP || wParam == VK_DOWN)) {
      events_.OnListMoveByOne(wParam == VK_UP ? -1 : 1);
    }
    return false;
  }
  if (OnEnterKey(message, wParam, lParam)) return true;
  if (KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU)) return false;
  switch (wParam) {
    case VK_ESCAPE:
      typeAhead_.Reset();
      events_.OnListEscape();
      return true;
    case VK_DELETE:
      // The row whose tip may be up goes.
      rowTip_.HideAll();
      events_.OnListDelete();
      return true;
    case VK_INSERT:
      events_.OnListInsert();
      return true;
    case VK_F2:
      events_.OnListEdit();
      return true;
    default: {
      // Arrow keys, Page Up and the like: the list box moves the selection, and the newly
      // selected row's tip follows.
      const int32_t before = list_.SelectedIndex();
      result = forwarding_.CallList(list, message, wParam, lParam);
      if (list_.SelectedIndex() != before) rowTip_.OnKeyboardSelection();
      return true;
    }
  }
}

bool ClipListView::OnEnterKey(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND list = list_.hwnd();
  if (message != WM_KEYDOWN || !IsEnterKey(list, wParam, lParam)) return false;
  const bool takenByIme = wParam == VK_PROCESSKEY;
  const bool copies =
      imeEnter_.KeyPressed(/*enter=*/true, takenByIme, Repeated(lParam), CompositionOpen(list));
  // The input method's key goes on to the list box as before, which leaves it alone.
  if (takenByIme) return false;
  if (KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU)) return false;
  // With no row selected there is nothing to copy: the clipboard stays as it is.
  if (copies && list_.SelectedIndex() > -1) events_.OnListEnter();
  return true;
}

bool ClipListView::OnCharacter(wchar_t character) {
  // The list box's own search by first letter is replaced, not added to.
  if (!Printable(character)) return false;
  FindTypedCharacter(character, static_cast<uint32_t>(::GetMessageTime()));
  return true;
}

void ClipListView::FindTypedCharacter(wchar_t character, uint32_t time) {
  std::wstring scratch;
  const auto found = typeAhead_.Type(character, time, list_.SelectedIndex(), list_.Count(),
                                     [&](int32_t row) { return list_.RowText(row, scratch); });
  if (!found) {
    ::MessageBeep(MB_OK);
    return;
  }
  list_.Select(*found);
  rowTip_.OnKeyboardSelection();
}

bool ClipListView::OnMouse(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // A selection by mouse starts a new search.
      typeAhead_.Reset();
      rowTip_.OnListMouseMessage(message, wParam, lParam);
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      rowTip_.OnListMouseMessage(message, wParam, lParam);
      break;
    default:
      break;
  }
  switch (message) {
    // The drag sees a press after the list box has handled it, so the press finds the row it
    // just selected. The second press of a double click is a press too: a double click must not
    // move a row.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      result = forwarding_.CallList(list_.hwnd(), message, wParam, lParam);
      OnButtonDown();
      return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      result = forwarding_.CallList(list_.hwnd(), message, wParam, lParam);
      OnButtonUp();
      return true;
    default:
      return false;
  }
}

}  // namespace nuberika
