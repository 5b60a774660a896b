#pragma once

#include <windows.h>

#include "platform/unique_handle.h"
#include "ui/window_base.h"

namespace nuberika {

// The edit dialog, Form2: ＯＫ, クリア and 中止 above a multi-line text box. It knows nothing of
// the clips: it shows EditBuffer when it opens and hands its result back through EditBuffer.
class Form2 : public WindowBase<Form2> {
 public:
  static constexpr wchar_t kClassName[] = L"NuberikaEditDialog";
  static constexpr wchar_t kTitle[] = L"編集・追加";
  // The client area's design size, in twips.
  static constexpr int kDesignClientWidth = 5340;
  static constexpr int kDesignClientHeight = 3960;
  // Control ids. None is IDOK (1) or IDCANCEL (2), so Enter and Escape press no button.
  static constexpr int kText1Id = 301;
  static constexpr int kCommand1Id = 302;
  static constexpr int kCommand2Id = 303;
  static constexpr int kCommand3Id = 304;

  Form2() = default;
  Form2(const Form2&) = delete;
  Form2& operator=(const Form2&) = delete;
  ~Form2();

  // Shows the dialog with the text of EditBuffer, unowned, creating it first when it does not
  // exist, and returns once it has been hidden or destroyed. caller (may be null) takes no input
  // meanwhile and is enabled again before the dialog goes, so that it is activated next.
  void ShowModal(HWND caller);

  // Event handlers, public so that tests can run them as the user's events would.
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Form_Unload();
  void Form_Resize();

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  friend class WindowBase<Form2>;

  bool Create();
  void CreateControls();
  void CreateControlFont();
  // Moved to a monitor of another DPI: font and control places follow it.
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  void EndModal();
  void ReleaseCaller();
  bool MovesFocusByTab(const MSG& message) const;

  HWND text1_ = nullptr;
  HWND focusedControl_ = nullptr;
  HWND caller_ = nullptr;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  UniqueFont font_;
};

}  // namespace nuberika
