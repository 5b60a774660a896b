// Enter on the list with an input method: the messages the list receives while a composition is
// confirmed, as Windows documents them (the input method takes the key down as VK_PROCESSKEY and
// confirms with WM_IME_COMPOSITION GCS_RESULTSTR; only the key's release comes as VK_RETURN); as
// Wine 8 delivers them with an XIM input method, seen with uim-anthy (the keys the input method
// takes never come as presses, only their releases do), with the confirming press added; and as
// input methods that let Enter through or repeat it deliver them. Only a plain Enter copies.
#include <windows.h>

#include <imm.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/clip_file_bytes.h"
#include "tests/win/main_window_fixture.h"

namespace nuberika::wintest {
namespace {

using tests::ClipFileBytes;

enum class ListMessage {
  kStart,        // WM_IME_STARTCOMPOSITION
  kResult,       // WM_IME_COMPOSITION with GCS_RESULTSTR
  kEnd,          // WM_IME_ENDCOMPOSITION
  kImeEnter,     // WM_KEYDOWN VK_PROCESSKEY with Enter's scan code
  kImeLetter,    // WM_KEYDOWN VK_PROCESSKEY with A's scan code
  kEnter,        // WM_KEYDOWN VK_RETURN
  kEnterRepeat,  // WM_KEYDOWN VK_RETURN, the key down already
  kEnterUp,      // WM_KEYUP VK_RETURN
  kLetterUp,     // WM_KEYUP 'A'
};

LPARAM KeyData(WORD virtualKey, bool wasDown, bool up) {
  LPARAM data = 1 | (static_cast<LPARAM>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16);
  if (wasDown) data |= 1LL << 30;
  if (up) data |= 3LL << 30;
  return data;
}

void Send(HWND list, ListMessage message) {
  switch (message) {
    case ListMessage::kStart:
      ::SendMessageW(list, WM_IME_STARTCOMPOSITION, 0, 0);
      break;
    case ListMessage::kResult:
      ::SendMessageW(list, WM_IME_COMPOSITION, 0, GCS_RESULTSTR | GCS_RESULTREADSTR);
      break;
    case ListMessage::kEnd:
      ::SendMessageW(list, WM_IME_ENDCOMPOSITION, 0, 0);
      break;
    case ListMessage::kImeEnter:
      ::SendMessageW(list, WM_KEYDOWN, VK_PROCESSKEY, KeyData(VK_RETURN, false, false));
      break;
    case ListMessage::kImeLetter:
      ::SendMessageW(list, WM_KEYDOWN, VK_PROCESSKEY, KeyData('A', false, false));
      break;
    case ListMessage::kEnter:
      ::SendMessageW(list, WM_KEYDOWN, VK_RETURN, KeyData(VK_RETURN, false, false));
      break;
    case ListMessage::kEnterRepeat:
      ::SendMessageW(list, WM_KEYDOWN, VK_RETURN, KeyData(VK_RETURN, true, false));
      break;
    case ListMessage::kEnterUp:
      ::SendMessageW(list, WM_KEYUP, VK_RETURN, KeyData(VK_RETURN, true, true));
      break;
    case ListMessage::kLetterUp:
      ::SendMessageW(list, WM_KEYUP, 'A', KeyData('A', true, true));
      break;
  }
}

void SetClipboardText(const std::wstring& text) {
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(::GlobalLock(block), text.c_str(), bytes);
  ::GlobalUnlock(block);
  if (!::SetClipboardData(CF_UNICODETEXT, block)) ::GlobalFree(block);
  ::CloseClipboard();
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!::OpenClipboard(nullptr)) return L"(clipboard held)";
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
      text = chars;
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

class ImeEnterTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    WriteFileBytes(L"tavedata", ClipFileBytes({L"A", L"B"}));
    Open();
  }
};

TEST_F(ImeEnterTest, TheEnterThatConfirmsACompositionNeverCopies) {
  using enum ListMessage;
  const struct {
    const char* name;
    std::vector<ListMessage> messages;
    bool copies;
  } cases[] = {
      {"plain Enter", {kEnter, kEnterUp}, true},
      {"composition confirmed with Enter, as Windows documents it",
       {kImeLetter, kStart, kLetterUp, kImeEnter, kResult, kEnd, kEnterUp},
       false},
      // Wine 8 with an XIM input method (uim-anthy) delivers only the keys' releases: the letter
      // composed in a composition of its own, then the confirmation in another. Without the
      // confirming Enter's press that sequence cannot copy whatever the list does with Enter, so
      // the press goes in where Windows sends it, while the composition is open: as the input
      // method's key, and as an Enter let through.
      {"as Wine 8 with an XIM input method delivers it, with the Enter taken by the input method",
       {kStart, kLetterUp, kEnd, kStart, kImeEnter, kResult, kEnd, kEnterUp},
       false},
      {"as Wine 8 with an XIM input method delivers it, with the Enter let through",
       {kStart, kLetterUp, kEnd, kStart, kEnter, kResult, kEnd, kEnterUp},
       false},
      {"a plain Enter after the confirmed composition",
       {kStart, kImeEnter, kResult, kEnd, kEnterUp, kEnter, kEnterUp},
       true},
      {"an input method that lets Enter through while it composes",
       {kStart, kEnter, kResult, kEnd, kEnterUp},
       false},
      {"the confirming Enter held down after the composition ended",
       {kStart, kImeEnter, kResult, kEnd, kEnterRepeat, kEnterRepeat, kEnterUp},
       false},
      {"a plain Enter held down", {kEnter, kEnterRepeat, kEnterUp}, true},
  };
  HWND list = window->clipList().hwnd();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window->clipList().Select(1);
    SetClipboardText(L"before");
    for (ListMessage message : c.messages) Send(list, message);
    // A copy that went through is on the clipboard when the message returns.
    EXPECT_EQ(ClipboardText(), c.copies ? L"B" : L"before");
    // Whatever came before, the user's next Enter copies.
    SetClipboardText(L"before");
    Send(list, kEnter);
    Send(list, kEnterUp);
    EXPECT_EQ(ClipboardText(), L"B") << "the next plain Enter";
  }
}

// An input method that loses the focus ends its composition; the list does not wait for an end
// that never comes.
TEST_F(ImeEnterTest, ACompositionCutShortByTheFocusLeavingLetsEnterCopyAgain) {
  HWND list = window->clipList().hwnd();
  window->clipList().Select(0);
  Send(list, ListMessage::kStart);
  HWND button = ::FindWindowExW(window->hwnd(), nullptr, L"BUTTON", L"追  加");
  ASSERT_NE(button, nullptr);
  ::SetFocus(button);
  ::SetFocus(list);
  SetClipboardText(L"before");
  Send(list, ListMessage::kEnter);
  EXPECT_EQ(ClipboardText(), L"A");
}

}  // namespace
}  // namespace nuberika::wintest
