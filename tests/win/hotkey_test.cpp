// The chord held for the whole system (GlobalHotkey), the dialog that chooses it, and the main
// window taking it at start-up and keeping [Hotkey] in the settings file.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "platform/global_hotkey.h"
#include "tests/win/main_window_fixture.h"
#include "tests/win/modal_script.h"
#include "ui/control_ids.h"
#include "ui/hotkey_dialog.h"
#include "ui/messages.h"

namespace nuberika::wintest {
namespace {

constexpr HotkeyChord kCtrlAltJ{.ctrl = true, .alt = true, .key = ChordKey::Letter('J')};
constexpr HotkeyChord kCtrlShiftF9{.ctrl = true, .shift = true, .key = ChordKey::Function(9)};

// Whether another holder could take the chord now (it is taken and given back at once).
bool ChordFree(UINT modifiers, UINT key) {
  if (!::RegisterHotKey(nullptr, 0x7777, modifiers, key)) return false;
  ::UnregisterHotKey(nullptr, 0x7777);
  return true;
}

// A plain window for a chord to be registered for.
UniqueWindow PlainWindow() {
  return UniqueWindow(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr));
}

TEST(GlobalHotkey, HoldsItsChordUntilItGoesOrTakesAnother) {
  UniqueWindow first = PlainWindow();
  UniqueWindow second = PlainWindow();
  ASSERT_TRUE(first && second);
  {
    GlobalHotkey holder;
    ASSERT_EQ(holder.Register(first.get(), kCtrlAltJ), HotkeyRegistration::kRegistered);
    EXPECT_TRUE(holder.registered());
    EXPECT_FALSE(ChordFree(MOD_CONTROL | MOD_ALT, 'J'));
    // Another holder is refused, as another program would be.
    GlobalHotkey other;
    EXPECT_EQ(other.Register(second.get(), kCtrlAltJ), HotkeyRegistration::kHeldElsewhere);
    EXPECT_FALSE(other.registered());
    // Taking another chord lets go of the first.
    ASSERT_EQ(holder.Register(first.get(), kCtrlShiftF9), HotkeyRegistration::kRegistered);
    EXPECT_TRUE(ChordFree(MOD_CONTROL | MOD_ALT, 'J'));
    EXPECT_FALSE(ChordFree(MOD_CONTROL | MOD_SHIFT, VK_F9));
  }
  // Gone with its holder.
  EXPECT_TRUE(ChordFree(MOD_CONTROL | MOD_SHIFT, VK_F9));
  GlobalHotkey holder;
  ASSERT_EQ(holder.Register(first.get(), kCtrlAltJ), HotkeyRegistration::kRegistered);
  holder.Release();
  EXPECT_FALSE(holder.registered());
  EXPECT_TRUE(ChordFree(MOD_CONTROL | MOD_ALT, 'J'));
}

HWND VisibleHotkeyDialog() { return OwnTopLevelWindow(HotkeyDialog::kClassName); }

// The control set as the user's keys set it, then a button of the dialog.
ModalScript::Step SetControl(WORD value) {
  return [value] {
    HWND dialog = VisibleHotkeyDialog();
    if (!dialog) return false;
    ::SendMessageW(::GetDlgItem(dialog, HotkeyDialog::kHotkeyControlId), HKM_SETHOTKEY, value, 0);
    return true;
  };
}
ModalScript::Step Press(int id) {
  return [id] {
    HWND dialog = VisibleHotkeyDialog();
    if (!dialog) return false;
    PressDialogButton(dialog, id);
    return true;
  };
}

TEST(HotkeyDialog, GivesTheChordChosenNoChordAfterClearAndNothingAfterCancel) {
  HotkeyDialog dialog;
  {
    // It shows the chord in use; ＯＫ gives what the control holds.
    WORD shown = 0;
    ModalScript script({[&] {
                          HWND window = VisibleHotkeyDialog();
                          if (!window) return false;
                          shown = static_cast<WORD>(
                              ::SendMessageW(::GetDlgItem(window, HotkeyDialog::kHotkeyControlId),
                                             HKM_GETHOTKEY, 0, 0));
                          return true;
                        },
                        SetControl((HOTKEYF_CONTROL | HOTKEYF_SHIFT) << 8 | VK_F9), Press(IDOK)});
    const auto result = dialog.ShowModal(nullptr, kCtrlAltJ);
    EXPECT_EQ(script.Finish(), "");
    EXPECT_EQ(shown, (HOTKEYF_CONTROL | HOTKEYF_ALT) << 8 | 'J');
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, ChordSetting(kCtrlShiftF9));
  }
  {
    ModalScript script({Press(HotkeyDialog::kClearButtonId), Press(IDOK)});
    const auto result = dialog.ShowModal(nullptr, kCtrlAltJ);
    EXPECT_EQ(script.Finish(), "");
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(std::holds_alternative<NoChord>(*result));
  }
  {
    ModalScript script({SetControl(HOTKEYF_CONTROL << 8 | 'Q'), Press(IDCANCEL)});
    EXPECT_FALSE(dialog.ShowModal(nullptr, kCtrlAltJ).has_value());
    EXPECT_EQ(script.Finish(), "");
  }
}

TEST(HotkeyDialog, KeyAChordCannotUseIsToldAndTheDialogStaysOpen) {
  HotkeyDialog dialog;
  bool openAfterTelling = false;
  // Ctrl+Alt+Home: the control takes it, a chord does not.
  ModalScript script({SetControl((HOTKEYF_CONTROL | HOTKEYF_ALT) << 8 | VK_HOME), Press(IDOK),
                      [&] { return !script.MessageTexts().empty(); },
                      [&] {
                        openAfterTelling = VisibleHotkeyDialog() != nullptr;
                        return true;
                      },
                      Press(IDCANCEL)});
  EXPECT_FALSE(dialog.ShowModal(nullptr, kCtrlAltJ).has_value());
  EXPECT_EQ(script.Finish(), "");
  EXPECT_TRUE(openAfterTelling);
  const std::vector<std::wstring> told = script.MessageTexts();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], messages::kHotkeyKeyNotUsable);
}

class MainWindowChord : public MainWindowTest {
 protected:
  std::string SettingsText() const {
    std::ifstream in(SettingsBesideTheProgram(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteSettings(const std::string& text) const {
    std::ofstream(SettingsBesideTheProgram(), std::ios::binary) << text;
  }
};

TEST_F(MainWindowChord, DefaultChordIsTakenAtStartAndLetGoAtClose) {
  Open();
  ASSERT_EQ(window->chord(), MainWindow::kDefaultChord);
  EXPECT_TRUE(window->chordRegistered());
  EXPECT_FALSE(ChordFree(MOD_CONTROL | MOD_ALT, 'W'));
  ::SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(ChordFree(MOD_CONTROL | MOD_ALT, 'W'));
}

TEST_F(MainWindowChord, CopyOnlyIsCheckedSavedAtOnceAndReadBack) {
  WriteSettings("[Hotkey]\r\nShow=Alt+Shift+F12\r\n");
  Open();
  EXPECT_EQ(window->chord(),
            (HotkeyChord{.alt = true, .shift = true, .key = ChordKey::Function(12)}));
  EXPECT_FALSE(window->copyOnly());
  HMENU menu = ::GetMenu(window->hwnd());
  EXPECT_EQ(::GetMenuState(menu, ids::kCopyOnly, MF_BYCOMMAND) & MF_CHECKED, 0u);
  ::SendMessageW(window->hwnd(), WM_COMMAND, ids::kCopyOnly, 0);
  EXPECT_TRUE(window->copyOnly());
  EXPECT_EQ(::GetMenuState(menu, ids::kCopyOnly, MF_BYCOMMAND) & MF_CHECKED,
            static_cast<UINT>(MF_CHECKED));
  // In the file before any close, beside the chord.
  EXPECT_EQ(SettingsText(), "[Hotkey]\r\nShow=Alt+Shift+F12\r\nCopyOnly=1\r\n");
  window.reset();
  Open();
  EXPECT_TRUE(window->copyOnly());
  EXPECT_EQ(::GetMenuState(::GetMenu(window->hwnd()), ids::kCopyOnly, MF_BYCOMMAND) & MF_CHECKED,
            static_cast<UINT>(MF_CHECKED));
  ::SendMessageW(window->hwnd(), WM_COMMAND, ids::kCopyOnly, 0);
  EXPECT_FALSE(window->copyOnly());
  EXPECT_NE(SettingsText().find("CopyOnly=0\r\n"), std::string::npos);
}

}  // namespace
}  // namespace nuberika::wintest
