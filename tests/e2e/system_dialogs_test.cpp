// The system dialogs and the shell as the real program reaches them, from a program folder whose
// name the ANSI code page cannot hold, with DLLs taken from the system folder only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tests/e2e/program_driver.h"

namespace nuberika::e2e {
namespace {

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// For as long as it lives, the shell opens a .txt file by copying it to `copy`, so a test sees
// which file "open" found without a text editor. (Wine's classes root does not take this user's
// classes into account: the machine's are changed, and put back afterwards.)
class TextFilesOpenByCopying {
 public:
  explicit TextFilesOpenByCopying(const std::filesystem::path& copy) {
    wchar_t type[256] = {};
    DWORD size = sizeof(type);
    if (::RegGetValueW(HKEY_CLASSES_ROOT, L".txt", nullptr, RRF_RT_REG_SZ, nullptr, type, &size) ==
        ERROR_SUCCESS) {
      previousType_ = type;
    }
    Set(L".txt", L"nuberika.test.textfile");
    Set(L"nuberika.test.textfile\\shell\\open\\command",
        L"cmd.exe /c copy /y \"%1\" \"" + copy.wstring() + L"\"");
  }
  ~TextFilesOpenByCopying() {
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"nuberika.test.textfile");
    if (previousType_) {
      Set(L".txt", *previousType_);
    } else {
      ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".txt");
    }
  }
  TextFilesOpenByCopying(const TextFilesOpenByCopying&) = delete;
  TextFilesOpenByCopying& operator=(const TextFilesOpenByCopying&) = delete;

 private:
  static void Set(const wchar_t* key, const std::wstring& value) {
    ::RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, value.c_str(),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }

  std::optional<std::wstring> previousType_;
};

// Opens a dialog through the menu, waits for it and answers it; false when none came up.
bool OpenAndAnswer(const ProgramDriver& program, std::initializer_list<wchar_t> menu,
                   int buttonId) {
  program.ChooseMenu(menu);
  const HWND dialog = program.WaitForDialog();
  if (!dialog) return false;
  AnswerDialog(dialog, buttonId);
  return WaitUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); });
}

TEST(SystemDialogs, HelpOpensTheReadmeInAFolderNamedBeyondTheAnsiCodePageAndEachDialogComesUp) {
  ProgramDriver program(ProgramDriver::NameTail{L"-café-𠮷"});
  program.WriteFileBytes(L"readme.txt", "the readme beside the program\r\n");
  const std::filesystem::path copy = program.dir() / L"opened.txt";
  TextFilesOpenByCopying shell(copy);
  ASSERT_TRUE(program.Start());

  EXPECT_TRUE(OpenAndAnswer(program, {L'H', L'X'}, IDOK)) << "no about box";  // バージョン情報
  EXPECT_TRUE(OpenAndAnswer(program, {L'V', L'F'}, IDCANCEL)) << "no font dialog";
  EXPECT_TRUE(OpenAndAnswer(program, {L'V', L'B'}, IDCANCEL)) << "no colour dialog";
  // Last: the command's console window may take the foreground, where the menus need it.
  program.ChooseMenu({L'H', L'H'});  // ヘルプ > ヘルプ
  EXPECT_TRUE(
      WaitUntil([&] { return FileText(copy) == "the readme beside the program\r\n"; }, 15000ms))
      << "the shell never opened the readme beside the program";
  EXPECT_TRUE(program.Close());
}

}  // namespace
}  // namespace nuberika::e2e
