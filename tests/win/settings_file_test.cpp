// The settings file object with no window: what it reads from tavec.ini, and the bytes it writes
// back at close and when a [Hotkey] key changes.
#include "ui/settings_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace nuberika::wintest {
namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::remove(path_); }
  void TearDown() override { std::filesystem::remove(path_); }

  std::string Bytes() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Write(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }

  std::filesystem::path path_ =
      std::filesystem::temp_directory_path() /
      (L"nuberika-settings-" + std::to_wstring(::GetCurrentProcessId()) + L".ini");
  SettingsFile file_{path_.wstring()};
};

WindowSettings SomeForm() {
  WindowSettings form;
  form.top = 1350;
  form.left = 2250;
  form.height = 4650;
  form.width = 7800;
  form.topmost = false;
  form.fontName = "IPAGothic";
  form.fontSize = 10.5f;
  form.foreColor = 255;
  form.backColor = 0x80000005;
  return form;
}

constexpr char kFormSection[] =
    "[Form]\r\nForm1.Top=1350\r\nForm1.Left=2250\r\nForm1.Height=4650\r\nForm1.Width=7800\r\n"
    "Form1.mae=False\r\nList1.Font=IPAGothic\r\nList1.FontSize=10.5\r\nList1.Forecolor=255\r\n"
    "List1.BackColor=-2147483643\r\n";

TEST_F(SettingsFileTest, NoFileGivesTheDefaultsAndSaysSo) {
  const SavedSettings saved = file_.Read();
  EXPECT_FALSE(saved.found);
  EXPECT_FALSE(saved.top || saved.left || saved.height || saved.width);
  EXPECT_EQ(saved.chord, kDefaultChord);
  EXPECT_FALSE(saved.copyOnly || saved.hideWhenMinimized);
  EXPECT_EQ(saved.look, ListLook{});
}

TEST_F(SettingsFileTest, TheCloseWritesTheNineLinesAndTheOptionOnlyOnceItWasOn) {
  ASSERT_TRUE(file_.WriteAtClose(SomeForm(), /*hideWhenMinimized=*/false));
  EXPECT_EQ(Bytes(), kFormSection) << "no [NotificationArea] while the option was never on";
  ASSERT_TRUE(file_.WriteAtClose(SomeForm(), true));
  EXPECT_EQ(Bytes(), std::string(kFormSection) + "[NotificationArea]\r\nHideWhenMinimized=1\r\n");
  ASSERT_TRUE(file_.WriteAtClose(SomeForm(), false));
  EXPECT_EQ(Bytes(), std::string(kFormSection) + "[NotificationArea]\r\nHideWhenMinimized=0\r\n");

  // Read back as written.
  const SavedSettings saved = file_.Read();
  EXPECT_TRUE(saved.found);
  EXPECT_EQ(saved.top, 1350.0f);
  EXPECT_EQ(saved.left, 2250.0f);
  EXPECT_EQ(saved.height, 4650.0f);
  EXPECT_EQ(saved.width, 7800.0f);
  EXPECT_EQ(saved.topmost, L"False");
  EXPECT_EQ(saved.look.faceName, L"IPAGothic");
  EXPECT_EQ(saved.look.sizePoints, 10.5f);
  EXPECT_EQ(saved.look.foreColor, 255u);
  EXPECT_EQ(saved.look.backColor, 0x80000005u);
  EXPECT_FALSE(saved.hideWhenMinimized);
}

TEST_F(SettingsFileTest, HotkeyKeysAreWrittenOneAtATimeAndReadBack) {
  ASSERT_TRUE(file_.WriteAtClose(SomeForm(), false));
  ASSERT_TRUE(file_.WriteHotkeyValue(kShowWindowChordKey, L"Ctrl+Shift+F9"));
  ASSERT_TRUE(file_.WriteHotkeyValue(kCopyOnlyKey, L"1"));
  EXPECT_EQ(Bytes(),
            std::string(kFormSection) + "[Hotkey]\r\nShow=Ctrl+Shift+F9\r\nCopyOnly=1\r\n");
  SavedSettings saved = file_.Read();
  EXPECT_EQ(saved.chord, (HotkeyChord{.ctrl = true, .shift = true, .key = ChordKey::Function(9)}));
  EXPECT_TRUE(saved.copyOnly);
  // The close leaves [Hotkey] as it is.
  ASSERT_TRUE(file_.WriteAtClose(SomeForm(), false));
  saved = file_.Read();
  EXPECT_TRUE(saved.copyOnly);
  // An empty Show is no chord.
  ASSERT_TRUE(file_.WriteHotkeyValue(kShowWindowChordKey, L""));
  EXPECT_EQ(file_.Read().chord, std::nullopt);
}

// 差し込みを使う is on unless [Fields] says Use=0; its key is written alone, and the [Form] lines
// as the user wrote them (a key in lower case included) stay byte for byte.
TEST_F(SettingsFileTest, FieldsOptionIsOnUnlessOffAndItsKeyIsWrittenAloneBesideForm) {
  EXPECT_TRUE(file_.Read().useFields) << "no file";
  const std::string handWritten = "[Form]\r\nform1.top=1350\r\nList1.Font=IPAGothic\r\n";
  Write(handWritten);
  EXPECT_TRUE(file_.Read().useFields) << "no [Fields] section";
  ASSERT_TRUE(file_.WriteUseFields(false));
  EXPECT_EQ(Bytes(), handWritten + "[Fields]\r\nUse=0\r\n");
  EXPECT_FALSE(file_.Read().useFields);
  ASSERT_TRUE(file_.WriteUseFields(true));
  EXPECT_EQ(Bytes(), handWritten + "[Fields]\r\nUse=1\r\n");
  EXPECT_TRUE(file_.Read().useFields);
  for (const char* value : {"", "no", "1 "}) {
    SCOPED_TRACE(value);
    Write(std::string("[Fields]\r\nUse=") + value + "\r\n");
    EXPECT_TRUE(file_.Read().useFields) << "only 0 turns the fields off";
  }
}

TEST_F(SettingsFileTest, PasteKeyLinesAreReadAndOneIsWrittenWithEveryOtherByteKept) {
  // As a user would leave it: the program's own sections, and lines written by hand in the
  // file's code page (秀丸 in Shift-JIS), one of them unreadable.
  const std::string before = std::string(kFormSection) +
                             "[PasteKeys]\r\nputty.exe=Ctrl+V\r\n\x8f\x47\x8a\xdb.exe=type\r\n"
                             "broken line\r\n[Hotkey]\r\nShow=Ctrl+Alt+K\r\n";
  Write(before);
  const SavedSettings saved = file_.Read();
  EXPECT_EQ(saved.pasteKeys.For(L"PUTTY.EXE"), PasteMethod::kCtrlV);
  EXPECT_EQ(saved.pasteKeys.For(L"秀丸.exe"), PasteMethod::kTypeIt);
  EXPECT_EQ(saved.pasteKeys.unreadable, std::vector<std::wstring>{L"broken line"});

  // A program's line changed in place, a new one added at the section's end.
  ASSERT_TRUE(file_.WritePasteKey({L"putty.exe", PasteMethod::kShiftInsert}));
  ASSERT_TRUE(file_.WritePasteKey({L"mstsc.exe", PasteMethod::kTypeIt}));
  EXPECT_EQ(Bytes(), std::string(kFormSection) +
                         "[PasteKeys]\r\nputty.exe=Shift+Insert\r\n\x8f\x47\x8a\xdb.exe=type\r\n"
                         "broken line\r\nmstsc.exe=Type\r\n[Hotkey]\r\nShow=Ctrl+Alt+K\r\n");
  EXPECT_EQ(file_.Read().pasteKeys.For(L"mstsc.exe"), PasteMethod::kTypeIt);
}

TEST_F(SettingsFileTest, ValuesThatMakeNoSenseAreLeftOutAndAnUnreadableChordIsKept) {
  Write(
      "[Form]\r\nForm1.Top=abc\r\nForm1.left=-20000000\r\nForm1.Height=0\r\nForm1.Width=7500\r\n"
      "List1.FontSize=9999\r\nList1.ForeColor=red\r\n[Hotkey]\r\nShow=Ctrl+Nothing\r\n"
      "CopyOnly=yes\r\n[NotificationArea]\r\nHideWhenMinimized=2\r\n");
  const SavedSettings saved = file_.Read();
  EXPECT_TRUE(saved.found);
  EXPECT_FALSE(saved.top || saved.left || saved.height);
  EXPECT_EQ(saved.width, 7500.0f);
  EXPECT_EQ(saved.look, ListLook{});
  EXPECT_EQ(saved.chord, kDefaultChord);
  EXPECT_EQ(saved.unreadableChord, L"Ctrl+Nothing");
  EXPECT_FALSE(saved.copyOnly);
  EXPECT_FALSE(saved.hideWhenMinimized);
}

}  // namespace
}  // namespace nuberika::wintest
