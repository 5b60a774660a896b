// The closing steps when Windows ends the session, and how rows show texts with line breaks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/program_dir.h"
#include "tests/win/main_window_fixture.h"
#include "ui/list_box.h"

namespace nuberika::wintest {
namespace {

class SessionEnd : public MainWindowTest {
 protected:
  std::optional<std::string> DataFile() const {
    std::ifstream in(dir_ / L"tavedata", std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(SessionEnd, EndingSessionSavesOnceAndKeepsTheWindow) {
  WriteFileBytes(L"tavedata", "\"A\"\r\n\"B\"\r\n");
  std::filesystem::remove(std::filesystem::path(ProgramDirectory()) / L"tavec.ini");
  Open();
  std::filesystem::remove(dir_ / L"tavedata");

  EXPECT_TRUE(::SendMessageW(window->hwnd(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
  ::SendMessageW(window->hwnd(), WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
  EXPECT_FALSE(DataFile().has_value()) << "a cancelled session end must not save";

  ::SendMessageW(window->hwnd(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_EQ(DataFile(), "\"A\"\r\n\"B\"\r\n");
  EXPECT_TRUE(::IsWindow(window->hwnd()));
  // The settings go beside the program, here the test program.
  const std::filesystem::path settings = std::filesystem::path(ProgramDirectory()) / L"tavec.ini";
  EXPECT_TRUE(std::filesystem::exists(settings)) << "the settings are saved with the clips";
  std::filesystem::remove(settings);

  // The closing steps run once: a later close does not write again.
  std::filesystem::remove(dir_ / L"tavedata");
  ::SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(DataFile().has_value());
}

TEST(RowDisplayText, ShowsEachLineBreakAsAMarkOnOneLine) {
  const struct {
    const wchar_t* text;
    size_t maxLength;
    const wchar_t* shown;
  } cases[] = {
      {L"abc", 100, L"abc"},
      {L"x\r\ny", 100, L"x↓y"},
      {L"\r\n", 100, L"↓"},
      {L"a\rb\nc", 100, L"a↓b↓c"},
      {L"tab\there", 100, L"tab here"},
      {L"one\r\ntwo\r\nthree", 5, L"one↓t"},
      {L"", 100, L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RowDisplayText(c.text, c.maxLength), c.shown)
        << testing::PrintToString(std::wstring(c.text));
  }
}

}  // namespace
}  // namespace nuberika::wintest
