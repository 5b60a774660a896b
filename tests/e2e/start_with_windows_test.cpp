// 表示 > Windows の起動時に起動する on the real program in the Wine prefix: the shortcut it puts in
// the user's Startup folder starts the same exe, minimised, in the folder it was started in, so
// that a start through the entry reads the same tavedata; choosing again removes it; an entry
// left by the exe in another folder counts as off and is taken over.
#include <windows.h>

#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/program_driver.h"

namespace nuberika::e2e {
namespace {

using Microsoft::WRL::ComPtr;
using Texts = std::vector<std::wstring>;

std::filesystem::path StartupFolder() {
  wchar_t* path = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Startup, KF_FLAG_CREATE, nullptr, &path))) {
    folder = path;
  }
  ::CoTaskMemFree(path);
  return folder;
}

// A shortcut as Windows reads it at sign-in.
struct Shortcut {
  std::filesystem::path file;
  std::filesystem::path target;
  std::filesystem::path workingFolder;
  int showCommand = 0;
};

std::optional<Shortcut> ReadShortcut(const std::filesystem::path& file) {
  ComPtr<IShellLinkW> link;
  ComPtr<IPersistFile> persist;
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.GetAddressOf()))) ||
      FAILED(link.As(&persist)) || FAILED(persist->Load(file.c_str(), STGM_READ))) {
    return std::nullopt;
  }
  wchar_t target[MAX_PATH] = {};
  wchar_t folder[MAX_PATH] = {};
  link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
  link->GetWorkingDirectory(folder, MAX_PATH);
  // The show command from the file's header (ShowCommand, 4 bytes at 0x3C): Wine's GetShowCmd
  // does not give back what a loaded shortcut holds.
  std::ifstream in(file, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  int show = 0;
  if (bytes.size() >= 0x40) std::memcpy(&show, bytes.data() + 0x3C, sizeof(show));
  return Shortcut{file, target, folder, show};
}

bool SamePath(const std::filesystem::path& a, const std::filesystem::path& b) {
  return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The shortcuts in the Startup folder that start a program in `folder`.
std::vector<Shortcut> EntriesFor(const std::filesystem::path& folder) {
  std::vector<Shortcut> found;
  for (const auto& entry : std::filesystem::directory_iterator(StartupFolder())) {
    if (entry.path().extension() != L".lnk") continue;
    if (auto shortcut = ReadShortcut(entry.path());
        shortcut && SamePath(shortcut->workingFolder, folder)) {
      found.push_back(*shortcut);
    }
  }
  return found;
}

class StartWithWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ASSERT_FALSE(StartupFolder().empty());
  }
  void TearDown() override {
    // The prefix's Startup folder is left as it was.
    for (const Shortcut& shortcut : EntriesFor(program_.dir())) {
      std::filesystem::remove(shortcut.file);
    }
    ::CoUninitialize();
  }

  ProgramDriver program_;
};

TEST_F(StartWithWindowsTest, EntryStartsTheProgramMinimisedOnItsOwnClipsAndGoesWhenChosenAgain) {
  const Texts clips{L"一つ目", L"二つ目"};
  program_.WriteFileBytes(L"tavedata", ClipFileBytes(clips));
  ASSERT_TRUE(program_.Start());
  ASSERT_TRUE(EntriesFor(program_.dir()).empty());
  program_.ChooseMenu({L'V', L'W'});  // 表示 > Windows の起動時に起動する
  std::vector<Shortcut> entries;
  ASSERT_TRUE(WaitUntil([&] { return (entries = EntriesFor(program_.dir())).size() == 1; }))
      << "no entry in the Startup folder";
  EXPECT_TRUE(SamePath(entries[0].target, program_.PathOf(L"nuberika.exe")));
  EXPECT_EQ(entries[0].showCommand, SW_SHOWMINNOACTIVE);
  EXPECT_EQ(program_.WaitForDialog(500ms), nullptr) << "a failure was told";
  ASSERT_TRUE(program_.Close());

  // Signed in again: the entry starts the program as it says.
  ASSERT_TRUE(program_.StartAs(entries[0].target, entries[0].workingFolder,
                               static_cast<WORD>(entries[0].showCommand)));
  EXPECT_EQ(program_.Rows(), clips) << "the entry's start did not read the same tavedata";
  EXPECT_TRUE(::IsIconic(program_.MainWindow())) << "the entry's start was not minimised";

  // The user opens it from the taskbar and chooses the item again.
  ::ShowWindow(program_.MainWindow(), SW_RESTORE);
  ASSERT_TRUE(WaitUntil([&] { return !::IsIconic(program_.MainWindow()); }));
  program_.ChooseMenu({L'V', L'W'});
  EXPECT_TRUE(WaitUntil([&] { return EntriesFor(program_.dir()).empty(); }))
      << "choosing it again did not remove the entry";
  ASSERT_TRUE(program_.Close());
}

// With 最小化時は通知領域に入れる on, a start through the entry goes straight into the
// notification area: no window shows, and the clips are loaded behind it.
TEST_F(StartWithWindowsTest, EntryStartsIntoTheNotificationAreaWhenThatOptionIsOn) {
  const Texts clips{L"通知領域から"};
  program_.WriteFileBytes(L"tavedata", ClipFileBytes(clips));
  program_.WriteFileBytes(L"tavec.ini", "[NotificationArea]\r\nHideWhenMinimized=1\r\n");
  ASSERT_TRUE(program_.Start());
  program_.ChooseMenu({L'V', L'W'});
  std::vector<Shortcut> entries;
  ASSERT_TRUE(WaitUntil([&] { return (entries = EntriesFor(program_.dir())).size() == 1; }));
  ASSERT_TRUE(program_.Close());

  ASSERT_TRUE(program_.StartAs(entries[0].target, entries[0].workingFolder,
                               static_cast<WORD>(entries[0].showCommand), /*untilShown=*/false));
  EXPECT_TRUE(WaitUntil([&] { return program_.Rows() == clips; }));
  EXPECT_FALSE(::IsWindowVisible(program_.MainWindow()))
      << "the window showed instead of going into the notification area";
  ::ShowWindow(program_.MainWindow(), SW_RESTORE);
  ASSERT_TRUE(program_.Close());
}

// The exe was moved to another folder after its entry was made: the old entry starts nothing, so
// the item is off, and choosing it makes the entry start the exe where it is now, in place of the
// old one.
TEST_F(StartWithWindowsTest, EntryOfAMovedExeCountsAsOffAndIsTakenOver) {
  ASSERT_TRUE(program_.Start());
  program_.ChooseMenu({L'V', L'W'});
  ASSERT_TRUE(WaitUntil([&] { return EntriesFor(program_.dir()).size() == 1; }));
  const std::filesystem::path oldEntry = EntriesFor(program_.dir())[0].file;
  ASSERT_TRUE(program_.Close());

  const std::filesystem::path movedExe = program_.PathOf(L"moved") / L"nuberika.exe";
  std::filesystem::create_directories(movedExe.parent_path());
  std::filesystem::rename(program_.PathOf(L"nuberika.exe"), movedExe);
  ASSERT_TRUE(program_.StartAs(movedExe, program_.dir(), SW_SHOWNORMAL));
  program_.ChooseMenu({L'V', L'W'});
  std::vector<Shortcut> entries;
  EXPECT_TRUE(WaitUntil([&] {
    entries = EntriesFor(program_.dir());
    return entries.size() == 1 && SamePath(entries[0].target, movedExe);
  })) << "the moved exe's choice did not make an entry that starts it";
  if (entries.size() == 1) {
    EXPECT_EQ(entries[0].file, oldEntry) << "the old entry was not taken over";
  }
  ASSERT_TRUE(program_.Close());
}

}  // namespace
}  // namespace nuberika::e2e
