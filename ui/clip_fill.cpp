#include "ui/clip_fill.h"

#include <vector>

#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/system_eras.h"
#include "ui/control_ids.h"
#include "ui/messages.h"

namespace nuberika {

FilledClip FillClipNow(HWND owner, std::wstring_view clip) {
  // Most clips name no field: they cost no clock, registry or clipboard read.
  if (!NamesAField(clip)) return {std::wstring(clip), std::nullopt};
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  const std::vector<JapaneseEra> eras = MergeEras(BuiltInEras(), ReadSystemEras());
  const FieldSources sources{
      {now.wYear, now.wMonth, now.wDay}, {now.wHour, now.wMinute, now.wSecond}, eras, [owner] {
        return ReadClipboardText(owner);
      }};
  return FillClipFields(clip, sources);
}

void ClipFill::ApplySaved(HWND window, bool on) { SetOn(window, on); }

void ClipFill::Toggle(HWND window) {
  SetOn(window, !on_);
  if (!settings_.WriteUseFields(on_)) TellUser(window, messages::kFieldsSaveFailed);
}

void ClipFill::SetOn(HWND window, bool on) {
  on_ = on;
  ::CheckMenuItem(::GetMenu(window), ids::kUseFields,
                  MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

FilledClip ClipFill::ForCopy(HWND owner, std::wstring_view clip) const {
  if (!on_) return {std::wstring(clip), std::nullopt};
  return FillClipNow(owner, clip);
}

std::optional<std::wstring> ClipFill::Preview(HWND owner, std::wstring_view clip) const {
  if (!on_ || !NamesAField(clip)) return std::nullopt;
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  const ULONGLONG second = ((ULONGLONG{now.dwHighDateTime} << 32) | now.dwLowDateTime) / 10'000'000;
  const DWORD sequence = ::GetClipboardSequenceNumber();
  if (!kept_ || kept_->clip != clip || kept_->second != second ||
      kept_->clipboardSequence != sequence) {
    kept_ = Kept{std::wstring(clip), sequence, second, FillClipNow(owner, clip).text};
  }
  return kept_->text;
}

}  // namespace nuberika
