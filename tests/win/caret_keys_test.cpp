// The Left keys that put the caret back at a clip's {カーソル}: as many as the core counts over the
// text after the field, they bring a real multi-line edit control's caret from the end to exactly
// that place, line breaks and all.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/clip_fields.h"
#include "platform/caret_keys.h"
#include "platform/unique_handle.h"
#include "tests/win/main_window_fixture.h"

namespace nuberika::wintest {
namespace {

DWORD CaretOf(HWND edit) {
  DWORD start = 0, end = 0;
  ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return end;
}

TEST(CaretKeys, StepsCountedByTheCoreBringTheCaretToTheFieldsPlace) {
  UniqueWindow edit(::CreateWindowExW(
      0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 100, 100,
      400, 200, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr));
  ASSERT_TRUE(edit);
  ::SetForegroundWindow(edit.get());
  ::SetFocus(edit.get());
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == edit.get(); }));
  const struct {
    const char* name;
    std::wstring text;
    DWORD place;  // where the field stood, in the control's units (a CR LF is two)
  } cases[] = {
      {"one line", L"abcdef", 3},
      {"across a line break", L"拝啓\r\n\r\n敬具", 4},
      {"at the end", L"abc", 3},
      {"over several runs", L"x" + std::wstring(3 * kCaretRunLength + 5, L'y'), 1},
      {"many line breaks",
       L"a\r\n" + std::wstring(L"b\r\n\r\n") + std::wstring(L"c\r\nd\r\n\r\n\r\ne"), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ::SetWindowTextW(edit.get(), c.text.c_str());
    const auto end = static_cast<WPARAM>(c.text.size());
    ::SendMessageW(edit.get(), EM_SETSEL, end, end);
    ASSERT_EQ(CaretOf(edit.get()), c.text.size());
    const size_t steps = CaretSteps(std::wstring_view(c.text).substr(c.place));
    ASSERT_TRUE(SendCaretBack(steps));
    EXPECT_TRUE(PumpUntil([&] { return CaretOf(edit.get()) == c.place; }))
        << "the caret stands at " << CaretOf(edit.get()) << " after " << steps << " steps";
    // Nothing more arrives later.
    PumpMessages(50ms);
    EXPECT_EQ(CaretOf(edit.get()), c.place);
  }
}

}  // namespace
}  // namespace nuberika::wintest
