// The edit dialog of Add and Edit: ＯＫ (OnOk), クリア (OnClear), 中止 (OnCancel), 差し込み
// (ShowFieldMenu) and the preview of the fields (UpdatePreview), the close box
// (CloseWithoutResult) and its modal run (ShowModal).
#include "ui/edit_dialog.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/clip_fields.h"
#include "core/layout.h"
#include "platform/dpi.h"
#include "platform/message_box.h"
#include "ui/list_box.h"
#include "ui/messages.h"
#include "ui/window_parts.h"

namespace nuberika {
namespace {

constexpr DWORD kDialogStyle = WS_OVERLAPPEDWINDOW;

// Where each control stands, in twips from the client area's corner.
constexpr ControlPlace kTextBoxPlace{0, 360, 5400, 3615};
constexpr ControlPlace kOkButtonPlace{120, 0, 1095, 375};
constexpr ControlPlace kClearButtonPlace{1200, 0, 1095, 375};
constexpr ControlPlace kCancelButtonPlace{2280, 0, 975, 375};
constexpr ControlPlace kFieldsButtonPlace{3840, 0, 1380, 375};
// Below the text box, at the client area's bottom (FitTextBoxToWindow places it).
constexpr ControlPlace kPreviewPlace{60, 3660, 5220, EditDialog::kPreviewHeight};

// What the fields that have no date or time of their own stand for, in the menu.
constexpr wchar_t kClipboardFieldExample[] = L"コピーしてある文字列";
constexpr wchar_t kCaretFieldExample[] = L"貼り付け後のカーソルの位置";
constexpr wchar_t kPreviewLead[] = L"今日の結果: ";
// More than a line of the widest dialog shows.
constexpr size_t kPreviewMostCharacters = 1000;
constexpr wchar_t kPreviewFieldsOff[] =
    L"差し込みを使わない設定のため、書いたとおりにコピーします (表示 > 差し込みを使う)";

// The text box overlaps the buttons by one pixel; clipping siblings keeps each drawn whole.
HWND CreateDialogChild(HWND parent, ChildControl child, UINT dpi) {
  child.style |= WS_CLIPSIBLINGS | WS_TABSTOP;
  return CreateChild(parent, child, dpi);
}

std::wstring WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

}  // namespace

bool EditDialog::Create() {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  // The same icon as the main window.
  if (!RegisterProgramWindowClass(instance, kClassName, WindowProc, 0)) return false;
  // No owner: the dialog is a top-level window of its own.
  return CreateAtDesignSize(instance, kClassName, kTitle, kDialogStyle, nullptr, kDesignClientWidth,
                            kDesignClientHeight);
}

bool EditDialog::CreateControls() {
  TakeWindowDpi();
  const UINT dpi = dpi_;
  // The text box's name for screen readers comes from the label just before it: a label kept
  // hidden, since the dialog shows none. It takes no focus, so the text box still comes first
  // in the tab order.
  ::CreateWindowExW(0, L"STATIC", kTextBoxName, WS_CHILD | SS_LEFT, 0, 0, 0, 0, hwnd_, nullptr,
                    ::GetModuleHandleW(nullptr), nullptr);
  // Creation order is the tab order: the text box first, so it takes the focus.
  // The text comes with every showing (ShowModal), so the box starts empty.
  textBox_ = CreateDialogChild(hwnd_,
                               {.className = L"EDIT",
                                .style = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL,
                                .exStyle = WS_EX_CLIENTEDGE,
                                .id = kTextBoxId,
                                .place = kTextBoxPlace},
                               dpi);
  // Lines wrap (no horizontal scrolling), and a clip may be longer than the default limit.
  ::SendMessageW(textBox_, EM_SETLIMITTEXT, 0, 0);
  const auto button = [&](const wchar_t* caption, int id, const ControlPlace& place) {
    return CreateDialogChild(hwnd_,
                             {.className = L"BUTTON",
                              .caption = caption,
                              .style = BS_PUSHBUTTON,
                              .id = id,
                              .place = place},
                             dpi);
  };
  okButton_ = button(L"ＯＫ", kOkButtonId, kOkButtonPlace);
  clearButton_ = button(L"クリア", kClearButtonId, kClearButtonPlace);
  cancelButton_ = button(L"中止", kCancelButtonId, kCancelButtonPlace);
  fieldsButton_ = button(L"差し込み▼", kFieldsButtonId, kFieldsButtonPlace);
  preview_ = CreateChild(hwnd_,
                         {.className = L"STATIC",
                          .style = SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_ENDELLIPSIS,
                          .id = kPreviewId,
                          .place = kPreviewPlace},
                         dpi);
  if (!textBox_ || !okButton_ || !clearButton_ || !cancelButton_ || !fieldsButton_ || !preview_) {
    return false;
  }
  SetControlFont({textBox_, okButton_, clearButton_, cancelButton_, fieldsButton_, preview_});
  focus_.Remember(textBox_);
  return true;
}

std::optional<std::wstring> EditDialog::ShowModal(HWND caller, const std::wstring& text) {
  result_.reset();
  if (!hwnd_ && !Create()) {
    // No dialog, no result: the user hears why nothing opened.
    TellUser(caller, messages::kEditDialogNotCreated);
    return std::nullopt;
  }
  // Every showing, before the dialog is visible, the text box takes the caller's text.
  ::SetWindowTextW(textBox_, text.c_str());
  // A multi-line box sends no EN_CHANGE for text set this way.
  UpdatePreview();
  focus_.Remember(textBox_);
  // The main loop sends keys of the main window through the dialog manager; this loop must not
  // (it would make Enter and Escape act), so it handles only Tab itself.
  modal_.Run(hwnd_, caller, [this](MSG& message) { return MovesFocusByTab(message); });
  return std::exchange(result_, std::nullopt);
}

bool EditDialog::MovesFocusByTab(const MSG& message) const {
  if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
  if (message.hwnd != hwnd_ && !::IsChild(hwnd_, message.hwnd)) return false;
  const bool backwards = ::GetKeyState(VK_SHIFT) < 0;
  if (HWND next = ::GetNextDlgTabItem(hwnd_, ::GetFocus(), backwards)) ::SetFocus(next);
  return true;
}

void EditDialog::EndModal(std::optional<std::wstring> result) {
  result_ = std::move(result);
  modal_.End(hwnd_);
}

void EditDialog::OnOk() { EndModal(WindowText(textBox_)); }

void EditDialog::OnClear() { ::SetWindowTextW(textBox_, L""); }

void EditDialog::OnCancel() { EndModal(std::nullopt); }

void EditDialog::CloseWithoutResult() {
  result_.reset();
  modal_.Release();
  ::DestroyWindow(hwnd_);
}

void EditDialog::FitTextBoxToWindow() {
  const int previewHeight = TwipsToPixels(kPreviewHeight, dpi_);
  SizeByLayoutRule(textBox_, EditBoxSizeForDialog, previewHeight);
  if (!preview_ || ::IsIconic(hwnd_)) return;
  // The preview takes the client area's last line, whatever the text box's rule gives.
  RECT client{};
  ::GetClientRect(hwnd_, &client);
  const int left = TwipsToPixels(kPreviewPlace.left, dpi_);
  ::SetWindowPos(preview_, nullptr, left, std::max<int>(client.bottom - previewHeight, 0),
                 std::max<int>(client.right - 2 * left, 0), previewHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

std::wstring EditDialog::PreviewText() const {
  const std::wstring text = WindowText(textBox_);
  if (!NamesAField(text)) return {};
  if (clipFill_ && !clipFill_->on()) return kPreviewFieldsOff;
  // One line, its line breaks marked as the list marks them.
  return kPreviewLead + RowDisplayText(FillClipNow(hwnd_, text).text, kPreviewMostCharacters);
}

void EditDialog::UpdatePreview() {
  if (!preview_) return;
  const std::wstring line = PreviewText();
  // Set only when it changes: the line does not flicker as the user types.
  if (WindowText(preview_) != line) ::SetWindowTextW(preview_, line.c_str());
}

void EditDialog::ShowFieldMenu(const std::function<UINT(HMENU menu)>& choose) {
  UniqueMenu menu(::CreatePopupMenu());
  if (!menu) return;
  const std::vector<std::wstring> fields = OfferedFields();
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::wstring& field = fields[i];
    const std::wstring example =
        field == std::wstring(L"{") + kClipboardField + L"}" ? kClipboardFieldExample
        : field == std::wstring(L"{") + kCaretField + L"}"   ? kCaretFieldExample
                                                             : FillClipNow(hwnd_, field).text;
    // The example stands at the menu's right edge, after the tab.
    const std::wstring item = field + L"\t" + example;
    ::AppendMenuW(menu.get(), MF_STRING, i + 1, item.c_str());
  }
  UINT chosen = 0;
  if (choose) {
    chosen = choose(menu.get());
  } else {
    RECT button{};
    ::GetWindowRect(fieldsButton_, &button);
    chosen = static_cast<UINT>(
        ::TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON,
                         button.left, button.bottom, 0, hwnd_, nullptr));
  }
  if (chosen >= 1 && chosen <= fields.size()) {
    ::SendMessageW(textBox_, EM_REPLACESEL, TRUE,
                   reinterpret_cast<LPARAM>(fields[chosen - 1].c_str()));
  }
  ::SetFocus(textBox_);
}

LRESULT EditDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // A dialog without its text box or buttons could take no text: its creation fails.
      if (!CreateControls()) return -1;
      // Within the client area from the start, whether or not a WM_SIZE follows.
      FitTextBoxToWindow();
      return 0;
    case WM_SIZE:
      FitTextBoxToWindow();
      return 0;
    case WM_DPICHANGED:
      // Moved to a monitor of another DPI: font and control places follow it.
      FollowDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam),
                {{textBox_, kTextBoxPlace, /*sizedByLayout=*/true},
                 {okButton_, kOkButtonPlace},
                 {clearButton_, kClearButtonPlace},
                 {cancelButton_, kCancelButtonPlace},
                 {fieldsButton_, kFieldsButtonPlace},
                 {preview_, kPreviewPlace, /*sizedByLayout=*/true}});
      FitTextBoxToWindow();
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kTextBoxId && HIWORD(wParam) == EN_CHANGE) {
        UpdatePreview();
        return 0;
      }
      if (HIWORD(wParam) != BN_CLICKED) break;
      switch (LOWORD(wParam)) {
        case kOkButtonId:
          OnOk();
          return 0;
        case kClearButtonId:
          OnClear();
          return 0;
        case kCancelButtonId:
          OnCancel();
          return 0;
        case kFieldsButtonId:
          ShowFieldMenu();
          return 0;
        default:
          break;
      }
      break;
    case WM_ACTIVATE:
    case WM_SETFOCUS:
      // The text box holds the focus at every opening; later the last focused control.
      return HandleFocusMessage(message, wParam, lParam, textBox_);
    case WM_CLOSE:
      CloseWithoutResult();
      return 0;
    case WM_DESTROY:
      textBox_ = okButton_ = clearButton_ = cancelButton_ = fieldsButton_ = preview_ = nullptr;
      focus_.Forget();
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace nuberika
