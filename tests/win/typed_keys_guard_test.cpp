// Keys typed while a paste's keys go out are held back and sent after them, so that none of them
// reaches the target between the paste's Ctrl and its V.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/typed_keys_guard.h"
#include "platform/unique_handle.h"
#include "tests/win/main_window_fixture.h"

namespace nuberika::wintest {
namespace {

void Type(WORD virtualKey, ULONG_PTR mark = 0) {
  INPUT keys[2] = {};
  for (INPUT& key : keys) {
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = virtualKey;
    key.ki.dwExtraInfo = mark;
  }
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(::SendInput(2, keys, sizeof(INPUT)), 2u);
}

std::wstring TextOf(HWND edit) {
  wchar_t text[64] = {};
  ::GetWindowTextW(edit, text, 64);
  return text;
}

TEST(TypedKeysGuard, KeysOfOthersWaitUntilTheGuardEndsAndTheOwnKeysPass) {
  UniqueWindow edit(::CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                      300, 100, nullptr, nullptr, ::GetModuleHandleW(nullptr),
                                      nullptr));
  ASSERT_TRUE(edit);
  ::SetForegroundWindow(edit.get());
  ::SetFocus(edit.get());
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == edit.get(); }));
  Type('Q');
  ASSERT_TRUE(PumpUntil([&] { return TextOf(edit.get()) == L"q"; })) << "typing does not reach it";

  std::optional<TypedKeysGuard> guard;
  guard.emplace();
  ASSERT_TRUE(guard->active()) << "no low-level keyboard hook";
  Type('A');
  Type('B', TypedKeysGuard::kOwnKeyMark);
  Type('C');
  EXPECT_TRUE(PumpUntil([&] { return TextOf(edit.get()) == L"qb"; }))
      << "the own key did not pass, or another passed with it: "
      << ::testing::PrintToString(TextOf(edit.get()));
  PumpMessages(100ms);
  EXPECT_EQ(TextOf(edit.get()), L"qb") << "a key of another passed the guard";
  EXPECT_EQ(guard->heldCount(), 4u);
  guard.reset();
  EXPECT_TRUE(PumpUntil([&] { return TextOf(edit.get()) == L"qbac"; }))
      << "the held keys were not sent after the guard, in order: "
      << ::testing::PrintToString(TextOf(edit.get()));
}

}  // namespace
}  // namespace nuberika::wintest

