// The release as a user runs it: the zip unpacked into a folder whose path holds spaces, Japanese
// and a character that Shift-JIS cannot hold, the program started from there with another such
// folder as its current directory, one clip added, help opened, the program closed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/program_driver.h"

namespace nuberika::e2e {
namespace {

namespace fs = std::filesystem;

// The folder the zip was unpacked into, as scripts/test.sh names it.
fs::path UnpackedDir() {
  const wchar_t* dir = _wgetenv(L"NUBERIKA_UNPACKED_DIR");
  return dir ? fs::path(dir) : fs::path();
}

std::optional<std::string> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True when the text cannot go through the ANSI code page and back unchanged.
bool OutsideAnsiCodePage(const std::wstring& text) {
  BOOL lost = FALSE;
  ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr, 0, nullptr, &lost);
  return lost != FALSE;
}

struct TopWindowSearch {
  std::wstring titlePart;
  HWND found = nullptr;
};

// A visible top-level window of any process whose title holds `titlePart`.
HWND VisibleWindowTitled(const std::wstring& titlePart) {
  TopWindowSearch search{titlePart};
  ::EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* search = reinterpret_cast<TopWindowSearch*>(param);
        if (!::IsWindowVisible(window)) return TRUE;
        wchar_t title[256] = {};
        ::GetWindowTextW(window, title, 256);
        if (std::wstring(title).find(search->titlePart) == std::wstring::npos) return TRUE;
        search->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The text of the first edit control inside a window of another process.
std::wstring EditText(HWND window) {
  HWND edit = ::FindWindowExW(window, nullptr, L"Edit", nullptr);
  if (!edit) return {};
  DWORD_PTR length = 0;
  ::SendMessageTimeoutW(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_BLOCK, 5000, &length);
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  ::SendMessageTimeoutW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_BLOCK, 5000, &copied);
  text.resize(copied);
  return text;
}

// A string value of the exe's version resource (Japanese, UTF-16 block), or nothing.
std::optional<std::wstring> VersionString(const fs::path& exe, const std::wstring& name) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<char> info(size);
  if (!::GetFileVersionInfoW(exe.c_str(), 0, size, info.data())) return std::nullopt;
  void* value = nullptr;
  UINT length = 0;
  const std::wstring key = L"\\StringFileInfo\\041104B0\\" + name;
  if (!::VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0) {
    return std::nullopt;
  }
  return std::wstring(static_cast<const wchar_t*>(value));
}

// The version is the same everywhere a user sees it: the folder's name (which is the zip's), the
// exe's version resource and readme.txt's first line. The about box is checked in tests/win.
TEST(UnpackedRelease, FolderExeAndReadmeNameTheSameVersion) {
  const fs::path programDir = UnpackedDir();
  const std::wstring folder = programDir.filename().wstring();
  ASSERT_EQ(folder.rfind(L"nuberika-", 0), 0u) << folder;
  const std::wstring version = folder.substr(std::wstring(L"nuberika-").size());
  ASSERT_FALSE(version.empty());

  EXPECT_EQ(VersionString(programDir / L"nuberika.exe", L"ProductVersion"), version);
  EXPECT_EQ(VersionString(programDir / L"nuberika.exe", L"FileVersion"), version);

  const std::optional<std::string> readme = FileBytes(programDir / L"readme.txt");
  ASSERT_TRUE(readme.has_value());
  const std::string firstLine = readme->substr(0, readme->find("\r\n"));
  const int wideLength = ::MultiByteToWideChar(CP_UTF8, 0, firstLine.data(),
                                               static_cast<int>(firstLine.size()), nullptr, 0);
  std::wstring firstLineWide(static_cast<size_t>(wideLength), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, firstLine.data(), static_cast<int>(firstLine.size()),
                        firstLineWide.data(), wideLength);
  EXPECT_EQ(firstLineWide, L"\uFEFFヌベリカ Ver " + version);
}

TEST(UnpackedRelease, RunsFromAFolderWithSpacesJapaneseAndCharactersOutsideShiftJis) {
  const fs::path programDir = UnpackedDir();
  ASSERT_FALSE(programDir.empty()) << "NUBERIKA_UNPACKED_DIR names no folder";
  ASSERT_TRUE(fs::exists(programDir / L"nuberika.exe")) << programDir;
  ASSERT_TRUE(fs::exists(programDir / L"LICENSE"));
  ASSERT_TRUE(fs::exists(programDir / L"readme.txt"));
  ASSERT_TRUE(OutsideAnsiCodePage(programDir.wstring())) << "the folder's name is too easy";
  ASSERT_NE(programDir.wstring().find(L' '), std::wstring::npos);

  // The current directory: another folder that only the wide functions can reach.
  const fs::path workDir = programDir.parent_path() / L"作業 フォルダー \U00020BB7";
  fs::remove_all(workDir);
  fs::create_directories(workDir);
  for (const wchar_t* name : {L"tavedata", L"tavec.ini"}) fs::remove(programDir / name);
  // A readme.txt of another program in the current directory, which ヘルプ must not open.
  std::ofstream(workDir / L"readme.txt", std::ios::binary) << "another program's readme\r\n";

  ProgramDriver program(programDir);
  ASSERT_TRUE(program.Start(workDir));
  EXPECT_TRUE(program.Rows().empty());
  ASSERT_TRUE(AddClipThroughEditDialog(program, L"お世話になっております。"));

  // ヘルプ > ヘルプ opens the readme.txt beside the exe, the one that came in the zip.
  program.ChooseMenu({L'H', L'H'});
  HWND viewer = nullptr;
  EXPECT_TRUE(
      WaitUntil([&] { return (viewer = VisibleWindowTitled(L"readme.txt")) != nullptr; }, 15000ms))
      << "no window shows readme.txt";
  if (viewer) {
    // The viewer shows the unpacked file's first line: the program's name and version.
    std::wstring shown;
    WaitUntil(
        [&] { return (shown = EditText(viewer)).find(L"ヌベリカ Ver ") != std::wstring::npos; });
    EXPECT_NE(shown.find(L"ヌベリカ Ver "), std::wstring::npos) << shown.substr(0, 80);
    ::PostMessageW(viewer, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(viewer); }));
  }

  ASSERT_TRUE(program.Close()) << "the program did not end (a message at close?)";
  EXPECT_EQ(FileBytes(workDir / L"tavedata"), ClipFileBytes({L"お世話になっております。"}));
  const std::optional<std::string> settings = FileBytes(programDir / L"tavec.ini");
  ASSERT_TRUE(settings.has_value()) << "no tavec.ini beside the exe";
  EXPECT_FALSE(IniSectionLines(*settings, "Form").empty()) << *settings;
  EXPECT_FALSE(fs::exists(programDir / L"tavedata"));
  EXPECT_FALSE(fs::exists(workDir / L"tavec.ini"));
}

}  // namespace
}  // namespace nuberika::e2e
