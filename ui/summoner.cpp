// The chord pressed in any program (OnHotkey): the window comes to the front near the caret of the
// window the user was in (Summon) and goes back where it was at the chord again or Esc (SendBack);
// Enter or a double click meanwhile copies the selected clip and pastes it into that window
// (PasteOrCopy, PasteInto), once it is in front and the user has let go of the keys. And the
// chord's settings: ホットキーの設定 (ChooseHotkey), 貼り付けずにコピーだけ (ToggleCopyOnly).
#include "ui/summoner.h"

#include <cstdio>
#include <iterator>
#include <span>
#include <variant>

#include "core/paste_wait.h"
#include "core/summon_placement.h"
#include "platform/caret_keys.h"
#include "platform/foreign_window.h"
#include "platform/message_box.h"
#include "platform/paste_keys.h"
#include "platform/paste_target.h"
#include "platform/typed_keys_guard.h"
#include "ui/control_ids.h"
#include "ui/messages.h"
#include "ui/paste_key_menu.h"

namespace nuberika {
namespace {

bool BelongsToThisProgram(HWND window) {
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  return process == ::GetCurrentProcessId();
}

// How often the paste looks at its target while it waits.
constexpr UINT kPasteLookInterval = 10;

// The [PasteKeys] lines that cannot be read, in one message: at most this many, each cut short.
constexpr size_t kUnreadableLinesShown = 10;
constexpr size_t kUnreadableLineLength = 100;

void TellUnreadablePasteKeys(HWND owner, const std::vector<std::wstring>& lines) {
  std::wstring text = messages::kPasteKeysUnreadable;
  for (size_t i = 0; i < lines.size() && i < kUnreadableLinesShown; ++i) {
    text += lines[i].substr(0, kUnreadableLineLength) + L"\r\n";
  }
  if (lines.size() > kUnreadableLinesShown) text += L"...";
  TellUser(owner, text.c_str());
}

}  // namespace

void Summoner::ApplySaved(const SavedSettings& saved) {
  chord_ = saved.chord;
  if (saved.unreadableChord) {
    wchar_t message[512] = {};
    std::swprintf(message, std::size(message), messages::kHotkeyUnreadable,
                  saved.unreadableChord->substr(0, 100).c_str(),
                  FormatChord(kDefaultChord).c_str());
    TellUser(host_.window(), message);
  }
  SetCopyOnly(saved.copyOnly);
  SetRestoreClipboard(saved.restoreClipboard);
  pasteKeys_ = saved.pasteKeys;
  if (!pasteKeys_.unreadable.empty())
    TellUnreadablePasteKeys(host_.window(), pasteKeys_.unreadable);
}

void Summoner::TakeChord() {
  hotkey_.Release();
  const HotkeyRegistration registration =
      chord_ ? hotkey_.Register(host_.window(), *chord_) : HotkeyRegistration::kFailed;
  host_.ChordChanged();
  if (!chord_ || registration == HotkeyRegistration::kRegistered) return;
  // The program runs on without the chord; the user hears which one and why.
  wchar_t text[512] = {};
  std::swprintf(text, std::size(text),
                registration == HotkeyRegistration::kHeldElsewhere ? messages::kHotkeyHeldElsewhere
                                                                   : messages::kHotkeyNotRegistered,
                FormatChord(*chord_).c_str());
  TellUser(host_.window(), text);
}

std::wstring Summoner::IconTip() const {
  // The chord, while the program has it.
  if (!chord_ || !hotkey_.registered()) return kAppTitle;
  return std::wstring(kAppTitle) + L" (" + FormatChord(*chord_) + L")";
}

void Summoner::Stop() {
  // A window closed while summoned is remembered where the user had it.
  EndPaste();
  RestoreSummonedPlacement();
  // A paste's clipboard waiting to go back goes back now.
  restore_.Finish(host_.window());
  hotkey_.Release();
}

void Summoner::OnHotkey() {
  const HWND window = host_.window();
  // A paste under way finishes first; a modal dialog of the window keeps it as it is.
  if (pasting() || !::IsWindowEnabled(window)) return;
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
  if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
  host_.ActivateWithListFocused();
}

void Summoner::Summon(HWND previous) {
  const HWND window = host_.window();
  SummonedFrom from{.previous = previous,
                    .wasMinimized = ::IsIconic(window) != FALSE,
                    .target = PasteTargetOf(previous)};

  // Near the text cursor of the window the user was in, else near the mouse pointer.
  const std::optional<ScreenRect> caret = CaretOnScreen(previous);
  const ScreenPoint pointer = PointerOnScreen();
  const ScreenRect anchor = caret.value_or(ScreenRect{pointer.x, pointer.y, pointer.x, pointer.y});
  const ScreenRect workArea = WorkAreaAt({anchor.left, anchor.bottom});

  if (from.wasMinimized) ::ShowWindow(window, SW_RESTORE);
  // Where it stands unminimised, to go back to.
  ::GetWindowRect(window, &from.rect);
  // A maximised window stays as it is, only brought forward.
  if (!::IsZoomed(window)) {
    const RECT& outer = from.rect;
    const ScreenPoint at = SummonedWindowPosition(
        SizePixels{outer.right - outer.left, outer.bottom - outer.top}, anchor, workArea);
    ::SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  summoned_ = from;
  // The program that received the chord may take the foreground.
  host_.ActivateWithListFocused();
}

void Summoner::RestoreSummonedPlacement() {
  if (!summoned_) return;
  const SummonedFrom from = *summoned_;
  summoned_.reset();
  host_.HideRowTips();
  // Back where it was, then to the taskbar again when it came from there, without taking the
  // activation.
  const HWND window = host_.window();
  if (!::IsZoomed(window) && !::IsIconic(window)) {
    const RECT& rect = from.rect;
    ::SetWindowPos(window, nullptr, rect.left, rect.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (from.wasMinimized) ::ShowWindow(window, SW_SHOWMINNOACTIVE);
}

void Summoner::SendBack() {
  if (!summoned_) return;
  const HWND previous = summoned_->previous;
  RestoreSummonedPlacement();
  // Still in front, this program may hand the foreground on.
  if (::IsWindow(previous)) ::SetForegroundWindow(previous);
}

void Summoner::PasteOrCopy(std::wstring text, bool rowSelected,
                           std::optional<size_t> caretStepsBack) {
  // With no row selected a double click copies an empty text, as it always has: nothing to paste.
  if (!summoned_ || copyOnly_ || !rowSelected) {
    host_.CopyThen(std::move(text), {});
    return;
  }
  const HWND target = summoned_->previous;
  const PasteMethod method = *pasteMethod();
  if (method == PasteMethod::kTypeIt && TypedKeys(text).size() > kTypeItLimit) {
    // Too long to type: the user pastes it by other means.
    host_.CopyThen(std::move(text), [this, target] {
      if (!summoned_ || summoned_->previous != target) return;
      const std::wstring program = summoned_->target.imageName;
      RestoreSummonedPlacement();
      wchar_t message[512] = {};
      std::swprintf(message, std::size(message), messages::kTypeItTooLong,
                    static_cast<int>(kTypeItLimit), program.substr(0, 100).c_str());
      TellUser(nullptr, message, MB_ICONINFORMATION | MB_TOPMOST | MB_SETFOREGROUND);
    });
    return;
  }
  // Pasted only once the text is on the clipboard: never the clipboard's old text. A paste the
  // user called off while the copy waited for a busy clipboard (Esc, the chord, another program
  // chosen) stays a copy.
  std::wstring typed = method == PasteMethod::kTypeIt ? text : std::wstring();
  std::wstring program = summoned_->target.imageName;
  const size_t stepsBack = caretStepsBack.value_or(0);
  const HWND window = host_.window();
  if (restoreClipboard_) {
    restore_.RememberBefore(window);
  } else {
    restore_.Forget(window);
  }
  host_.CopyThen(
      std::move(text),
      [this, target, method, typed = std::move(typed), program = std::move(program), stepsBack] {
        restore_.PasteTextCopied();
        if (summoned_ && summoned_->previous == target) {
          PasteInto(target, method, typed, program, stepsBack);
        } else {
          restore_.Forget(host_.window());
        }
      },
      restoreClipboard_ ? ClipboardHistory::kKeepOut : ClipboardHistory::kInclude);
}

void Summoner::TellNotDelivered(const std::wstring& program, PasteMethod method) {
  // The clip stays on the clipboard for the user's own paste.
  restore_.Forget(host_.window());
  const std::wstring name =
      program.empty() ? messages::kPasteTargetUnnamed : program.substr(0, 100);
  const std::wstring key(method == PasteMethod::kTypeIt ? PasteMethodName(PasteMethod::kCtrlV)
                                                        : PasteMethodName(method));
  wchar_t text[512] = {};
  std::swprintf(text, std::size(text), messages::kPasteNotDelivered, name.c_str(), key.c_str());
  // Unowned and above other windows: this window may be minimised again or behind the target.
  TellUser(nullptr, text, MB_ICONINFORMATION | MB_TOPMOST | MB_SETFOREGROUND);
}

void Summoner::PasteInto(HWND target, PasteMethod method, std::wstring text, std::wstring program,
                         size_t caretStepsBack) {
  // Closed meanwhile, run as administrator, or the secure desktop of a UAC prompt in front:
  // keys sent would go nowhere.
  if (!::IsWindow(target) || !TakesKeysFromThisProgram(target) || !InputGoesToThisDesktop()) {
    RestoreSummonedPlacement();
    TellNotDelivered(program, method);
    return;
  }
  SendBack();
  paste_ = PendingPaste{.target = target,
                        .started = std::chrono::steady_clock::now(),
                        .method = method,
                        .text = std::move(text),
                        .program = std::move(program),
                        .caretStepsBack = caretStepsBack};
  ::SetTimer(host_.window(), kPasteTimer, kPasteLookInterval, nullptr);
  OnPasteTimer();
}

void Summoner::OnPasteTimer() {
  if (typing_) {
    TypeNextRun();
    return;
  }
  if (!paste_) {
    ::KillTimer(host_.window(), kPasteTimer);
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
    case PasteStep::kSendKeys: {
      PendingPaste paste = std::move(*paste_);
      EndPaste();
      if (const std::optional<PasteChord> chord = ChordOf(paste.method)) {
        // A clip's {カーソル}: the caret goes back within the paste's keys, before any key the
        // user typed meanwhile.
        if (InputGoesToThisDesktop() && SendPasteKeys(*chord, paste.caretStepsBack)) {
          restore_.PasteSent(host_.window());
        } else {
          TellNotDelivered(paste.program, paste.method);
        }
        return;
      }
      typing_ = Typing{.target = paste.target,
                       .keys = TypedKeys(paste.text),
                       .program = paste.program,
                       .caretStepsBack = paste.caretStepsBack};
      ::SetTimer(host_.window(), kPasteTimer, kPasteLookInterval, nullptr);
      TypeNextRun();
      return;
    }
    case PasteStep::kGiveUp: {
      const PendingPaste paste = std::move(*paste_);
      EndPaste();
      TellNotDelivered(paste.program, paste.method);
      return;
    }
  }
}

void Summoner::TypeNextRun() {
  // A key the user holds would change the characters: the next run waits for it.
  if (ModifierKeysHeld()) return;
  // The user went to another window meanwhile: the rest is not typed there.
  const bool ready = ReadyForKeys(typing_->target);
  const size_t from = typing_->next;
  const size_t end = TypedRunEnd(typing_->keys, from);
  const bool sent = ready && SendTypedKeys(std::span(typing_->keys).subspan(from, end - from));
  typing_->next = end;
  if (!sent) {
    const std::wstring program = typing_->program;
    EndPaste();
    TellNotDelivered(program, PasteMethod::kTypeIt);
  } else if (end == typing_->keys.size()) {
    const size_t stepsBack = typing_->caretStepsBack;
    EndPaste();
    MoveCaretBack(stepsBack);
    restore_.PasteSent(host_.window());
  }
}

void Summoner::MoveCaretBack(size_t steps) {
  if (steps == 0) return;
  // The Left keys follow the typed ones in the target's input queue, so they move the caret once
  // the text is in; keys the user types meanwhile wait until they are done.
  const TypedKeysGuard guard;
  SendCaretBack(steps);
}

void Summoner::EndPaste() {
  paste_.reset();
  typing_.reset();
  ::KillTimer(host_.window(), kPasteTimer);
}

void Summoner::ChooseHotkey() {
  const std::optional<ChordSetting> choice = hotkeyDialog_.ShowModal(host_.window(), chord_);
  if (!choice) return;
  if (const auto* chord = std::get_if<HotkeyChord>(&*choice)) {
    chord_ = *chord;
  } else {
    chord_.reset();
  }
  // Saved at once, not at close: the chord is the system's as soon as it is chosen.
  SaveHotkeySetting(kShowWindowChordKey, chord_ ? FormatChord(*chord_) : std::wstring());
  TakeChord();
}

void Summoner::ToggleCopyOnly() {
  SetCopyOnly(!copyOnly_);
  SaveHotkeySetting(kCopyOnlyKey, copyOnly_ ? L"1" : L"0");
}

void Summoner::ToggleRestoreClipboard() {
  SetRestoreClipboard(!restoreClipboard_);
  SaveHotkeySetting(kRestoreClipboardKey, restoreClipboard_ ? L"1" : L"0");
}

void Summoner::SetRestoreClipboard(bool on) {
  restoreClipboard_ = on;
  ::CheckMenuItem(::GetMenu(host_.window()), ids::kRestoreClipboard,
                  MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void Summoner::SetCopyOnly(bool on) {
  copyOnly_ = on;
  ::CheckMenuItem(::GetMenu(host_.window()), ids::kCopyOnly,
                  MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

std::optional<PasteMethod> Summoner::pasteMethod() const {
  if (!summoned_) return std::nullopt;
  return ChoosePasteMethod(summoned_->target, pasteKeys_);
}

void Summoner::UpdatePasteKeyMenu() const {
  // A program whose name could not be read has no line to save its choice in.
  const bool named = summoned_ && !summoned_->target.imageName.empty();
  ShowPasteKeyMenu(::GetMenu(host_.window()),
                   named ? std::optional<std::wstring>(summoned_->target.imageName) : std::nullopt,
                   pasteMethod().value_or(PasteMethod::kCtrlV));
}

void Summoner::ChoosePasteKey(PasteMethod method) {
  if (!summoned_ || summoned_->target.imageName.empty()) return;
  const PasteKeyChoice choice{summoned_->target.imageName, method};
  pasteKeys_.Set(choice.program, method);
  // Saved at once: a choice made for one paste is there at the next start too.
  if (!settings_.WritePasteKey(choice)) TellUser(host_.window(), messages::kPasteKeySaveFailed);
}

void Summoner::SaveHotkeySetting(const char* key, const std::wstring& value) {
  if (!settings_.WriteHotkeyValue(key, value))
    TellUser(host_.window(), messages::kHotkeySaveFailed);
}

}  // namespace nuberika
