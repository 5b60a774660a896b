// The chord pressed in any program (OnHotkey): the window comes to the front near the caret of the
// window the user was in (Summon) and goes back where it was at the chord again or Esc (SendBack);
// Enter or a double click meanwhile copies the selected clip and pastes it into that window
// (PasteOrCopySelectedClip, PasteInto), once it is in front and the user has let go of the keys.
#include <chrono>

#include "core/paste_wait.h"
#include "core/summon_placement.h"
#include "platform/foreign_window.h"
#include "platform/message_box.h"
#include "platform/paste_keys.h"
#include "ui/main_window.h"
#include "ui/messages.h"

namespace nuberika {
namespace {

bool BelongsToThisProgram(HWND window) {
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  return process == ::GetCurrentProcessId();
}

// How often the paste looks at its target while it waits.
constexpr UINT kPasteLookInterval = 10;

}  // namespace

void MainWindow::OnHotkey() {
  // A paste under way finishes first; a modal dialog of the window keeps it as it is.
  if (paste_ || !::IsWindowEnabled(hwnd_)) return;
  if (summoned_) {
    SendBack();
    return;
  }
  HWND previous = ::GetForegroundWindow();
  if (previous && !BelongsToThisProgram(previous)) {
    Summon(previous);
    return;
  }
  // Pressed in this program: there is nothing to paste into, the window only comes forward.
  if (::IsIconic(hwnd_)) ::ShowWindow(hwnd_, SW_RESTORE);
  focus_.Remember(clipList_.hwnd());
  ::SetForegroundWindow(hwnd_);
  ::SetFocus(clipList_.hwnd());
}

void MainWindow::Summon(HWND previous) {
  SummonedFrom from{.previous = previous, .wasMinimized = ::IsIconic(hwnd_) != FALSE};

  // Near the text cursor of the window the user was in, else near the mouse pointer.
  const std::optional<ScreenRect> caret = CaretOnScreen(previous);
  const ScreenPoint pointer = PointerOnScreen();
  const ScreenRect anchor = caret.value_or(ScreenRect{pointer.x, pointer.y, pointer.x, pointer.y});
  const ScreenRect workArea = WorkAreaAt({anchor.left, anchor.bottom});

  if (from.wasMinimized) ::ShowWindow(hwnd_, SW_RESTORE);
  // Where it stands unminimised, to go back to.
  ::GetWindowRect(hwnd_, &from.rect);
  // A maximised window stays as it is, only brought forward.
  if (!::IsZoomed(hwnd_)) {
    const RECT& outer = from.rect;
    const ScreenPoint at = SummonedWindowPosition(
        SizePixels{outer.right - outer.left, outer.bottom - outer.top}, anchor, workArea);
    ::SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  summoned_ = from;
  // The program that received the chord may take the foreground.
  focus_.Remember(clipList_.hwnd());
  ::SetForegroundWindow(hwnd_);
  ::SetFocus(clipList_.hwnd());
}

void MainWindow::RestoreSummonedPlacement() {
  if (!summoned_) return;
  const SummonedFrom from = *summoned_;
  summoned_.reset();
  // No row's tip stays up, or comes up later, over the program the user goes back to.
  rowTip_.HideAll();
  // Back where it was, then to the taskbar again when it came from there, without taking the
  // activation.
  if (!::IsZoomed(hwnd_) && !::IsIconic(hwnd_)) {
    const RECT& rect = from.rect;
    ::SetWindowPos(hwnd_, nullptr, rect.left, rect.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (from.wasMinimized) ::ShowWindow(hwnd_, SW_SHOWMINNOACTIVE);
}

void MainWindow::SendBack() {
  if (!summoned_) return;
  const HWND previous = summoned_->previous;
  RestoreSummonedPlacement();
  // Still in front, this program may hand the foreground on.
  if (::IsWindow(previous)) ::SetForegroundWindow(previous);
}

void MainWindow::PasteOrCopySelectedClip() {
  // With no row selected a double click copies an empty text, as it always has: nothing to paste.
  if (!summoned_ || copyOnly_ || clipList_.SelectedIndex() < 0) {
    CopySelectedClip();
    return;
  }
  const HWND target = summoned_->previous;
  // Pasted only once the text is on the clipboard: never the clipboard's old text.
  clipboardCopy_.Start(hwnd_, clipList_.TextAt(clipList_.SelectedIndex()),
                       [this, target] { PasteInto(target); });
}

void MainWindow::PasteInto(HWND target) {
  if (!::IsWindow(target) || !TakesKeysFromThisProgram(target)) {
    RestoreSummonedPlacement();
    TellPasteNotDelivered();
    return;
  }
  SendBack();
  paste_ = PendingPaste{.target = target, .started = std::chrono::steady_clock::now()};
  ::SetTimer(hwnd_, kPasteTimer, kPasteLookInterval, nullptr);
  OnPasteTimer();
}

void MainWindow::OnPasteTimer() {
  if (!paste_) {
    ::KillTimer(hwnd_, kPasteTimer);
    return;
  }
  const HWND target = paste_->target;
  const PasteTargetView view{.exists = ::IsWindow(target) != FALSE,
                             .readyForKeys = ReadyForKeys(target),
                             .modifiersHeld = ModifierKeysHeld(),
                             .clipboardOpen = ::GetOpenClipboardWindow() != nullptr,
                             .waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - paste_->started)};
  switch (NextPasteStep(view)) {
    case PasteStep::kWait:
      return;
    case PasteStep::kSendKeys:
      EndPaste();
      if (!SendPasteKeys()) TellPasteNotDelivered();
      return;
    case PasteStep::kGiveUp:
      EndPaste();
      TellPasteNotDelivered();
      return;
  }
}

void MainWindow::EndPaste() {
  paste_.reset();
  ::KillTimer(hwnd_, kPasteTimer);
}

void MainWindow::TellPasteNotDelivered() {
  // Unowned and above other windows: this window may be minimised again or behind the target.
  TellUser(nullptr, messages::kPasteNotDelivered,
           MB_ICONINFORMATION | MB_TOPMOST | MB_SETFOREGROUND);
}

}  // namespace nuberika
