// The list's face name in the settings file: Shift-JIS bytes wherever the system's ANSI code page
// can carry them, so that a Japanese face survives a Western system, and the face comes back as it
// was on every system.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/settings_face_name.h"
#include "tests/clip_file_bytes.h"
#include "tests/win/main_window_fixture.h"

namespace nuberika::wintest {
namespace {

TEST(SettingsFaceName, IsShiftJisWhereTheAnsiCodePageCarriesItAndComesBackOnEverySystem) {
  const std::string gothic932 =
      "\x82l\x82r \x83S\x83V\x83"
      "b\x83N";  // ＭＳ ゴシック
  const struct {
    unsigned ansiCodePage;
    std::wstring face;
    std::string bytes;
  } cases[] = {
      // Japanese systems: the file's bytes as they always were.
      {932, L"ＭＳ ゴシック", gothic932},
      {932, L"Arial", "Arial"},
      {932, L"表示ソ", "\x95\x5C\x8E\xA6\x83\x5C"},
      // Western systems: a Japanese face still goes in as Shift-JIS; one that Shift-JIS cannot
      // hold goes in the ANSI code page.
      {1252, L"ＭＳ ゴシック", gothic932},
      {1252, L"Arial", "Arial"},
      {1252, L"Café Sans", "Caf\xE9 Sans"},
      // UTF-8 as the ANSI code page cannot carry Shift-JIS: the file is UTF-8 there.
      {CP_UTF8, L"ＭＳ ゴシック",
       "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"},
      {CP_UTF8, L"Arial", "Arial"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "code page " << c.ansiCodePage << ", " << testing::PrintToString(c.face));
    EXPECT_EQ(FaceNameToSettingsBytes(c.face, c.ansiCodePage), c.bytes);
    EXPECT_EQ(FaceNameFromSettingsBytes(c.bytes, c.ansiCodePage), c.face);
  }
  // A file written on a Japanese system reads the same on a Western one.
  EXPECT_EQ(FaceNameFromSettingsBytes(gothic932, 1252), L"ＭＳ ゴシック");
}

// The face saved beside the program is the list's face at the next start, on this system whatever
// its ANSI code page is (the suite also runs in a Western locale), and the close writes it back
// byte for byte.
using SavedFaceName = MainWindowTest;

TEST_F(SavedFaceName, ComesBackAsTheListsFaceAndIsWrittenBackUnchanged) {
  const std::string mincho = tests::ToCp932(L"ＭＳ 明朝");
  {
    std::ofstream(SettingsBesideTheProgram(), std::ios::binary)
        << "[Form]\r\nList1.Font=" << mincho << "\r\n";
  }
  Open();
  EXPECT_EQ(window->listLook().faceName, L"ＭＳ 明朝");
  ::SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
  std::ifstream in(SettingsBesideTheProgram(), std::ios::binary);
  const std::string ini(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(ini.find("\r\nList1.Font=" + mincho + "\r\n"), std::string::npos) << ini;
}

}  // namespace
}  // namespace nuberika::wintest
