#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/unique_handle.h"
#include "ui/clip_fill.h"
#include "ui/modal_run.h"
#include "ui/window_base.h"
#include "ui/window_parts.h"

namespace nuberika {

// The edit dialog of Add and Edit: ＯＫ, クリア, 中止 and 差し込み above a multi-line text box,
// and below it a line that shows what the text gives now when it has fields. It knows nothing of
// the clips: it is given the text to show and gives back what the user confirmed.
// Its handlers: OnOk, OnClear, OnCancel (buttons), ShowFieldMenu (差し込み, whose menu inserts a
// field at the caret), CloseWithoutResult (close box), FitTextBoxToWindow (size), UpdatePreview
// (the text changed).
class EditDialog : public WindowBase<EditDialog> {
 public:
  static constexpr wchar_t kClassName[] = L"NuberikaEditDialog";
  static constexpr wchar_t kTitle[] = L"編集・追加";
  // The client area's design size, in twips.
  static constexpr int kDesignClientWidth = 5340;
  static constexpr int kDesignClientHeight = 3960;
  // Control ids. None is IDOK (1) or IDCANCEL (2), so Enter and Escape press no button.
  static constexpr int kTextBoxId = 301;
  static constexpr int kOkButtonId = 302;
  static constexpr int kClearButtonId = 303;
  static constexpr int kCancelButtonId = 304;
  static constexpr int kFieldsButtonId = 305;
  static constexpr int kPreviewId = 306;
  // The preview line's height below the text box, in twips.
  static constexpr int kPreviewHeight = 300;
  // What screen readers call the text box (the buttons go by their captions).
  static constexpr wchar_t kTextBoxName[] = L"クリップの文章";

  EditDialog() = default;

  // Shows the dialog with the given text, unowned, creating it first when it does not exist, and
  // returns once it has been hidden or destroyed: the text box's whole text after ＯＫ (possibly
  // empty), nothing after 中止, the close box or a program ending under it. caller (may be null)
  // takes no input meanwhile and is enabled again before the dialog goes, so that it is activated
  // next.
  std::optional<std::wstring> ShowModal(HWND caller, const std::wstring& text);
  // Whether fields are filled in (表示 > 差し込みを使う), for the preview; on without it. `fill`
  // outlives the dialog.
  void UseClipFill(const ClipFill& fill) { clipFill_ = &fill; }

  // Event handlers, public so that tests can run them as the user's events would.
  void OnOk();
  void OnClear();
  void OnCancel();
  void CloseWithoutResult();
  void FitTextBoxToWindow();
  // The menu of fields under 差し込み, each with today's example; the chosen one goes in at the
  // text box's caret, in place of its selection. The user chooses, or `choose` (tests) given the
  // menu gives the chosen item's id (0 for none).
  void ShowFieldMenu(const std::function<UINT(HMENU menu)>& choose = {});
  void UpdatePreview();
  // The preview line as it shows now.
  std::wstring PreviewText() const;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  friend class WindowBase<EditDialog>;

  bool Create();
  // False when a control the dialog needs could not be made.
  bool CreateControls();
  void EndModal(std::optional<std::wstring> result);
  bool MovesFocusByTab(const MSG& message) const;

  HWND textBox_ = nullptr;
  HWND okButton_ = nullptr;
  HWND clearButton_ = nullptr;
  HWND cancelButton_ = nullptr;
  HWND fieldsButton_ = nullptr;
  HWND preview_ = nullptr;
  const ClipFill* clipFill_ = nullptr;
  ModalRun modal_;
  // What the running ShowModal returns.
  std::optional<std::wstring> result_;
};

}  // namespace nuberika
