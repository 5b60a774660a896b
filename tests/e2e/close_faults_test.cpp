// What a close leaves behind when it cannot finish as planned: the name "tavedata" taken by a
// directory, the process killed while it writes a large file, and two processes that share one
// directory. The data file must always be a whole file, the old one or the new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/program_driver.h"
#include "tests/expected_messages.h"
#include "ui/messages.h"

namespace nuberika::e2e {
namespace {

using Rows = std::vector<std::wstring>;

std::string Described(const std::optional<std::string>& bytes) {
  return bytes ? std::to_string(bytes->size()) + " bytes" : std::string("no file");
}

TEST(CloseFaults, DataFileNameTakenByADirectoryIsToldAndTheDirectoryIsLeftAlone) {
  ProgramDriver program;
  const std::filesystem::path taken = program.PathOf(L"tavedata");
  std::filesystem::create_directory(taken);
  { std::ofstream(taken / L"inside.txt", std::ios::binary) << "kept"; }

  ASSERT_TRUE(program.Start());
  // A directory is not a data file: nothing is read and nothing is said at start-up.
  EXPECT_EQ(VisibleWindowOf(program, L"#32770"), nullptr);
  EXPECT_TRUE(program.Rows().empty());
  ASSERT_TRUE(AddClipThroughEditDialog(program, L"保存先のないクリップ"));
  // The save that follows the change fails the same way, and says so once.
  HWND message = program.WaitForDialog();
  ASSERT_NE(message, nullptr) << "the failed save after the change was not told";
  EXPECT_EQ(DialogMessageText(message), messages::kAutoSaveFailed);
  AnswerDialog(message);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(message); }));

  ::PostMessageW(program.MainWindow(), WM_CLOSE, 0, 0);
  const Rows told = AnswerMessagesUntil(program, [&] { return !program.Running(); });
  EXPECT_FALSE(program.Running()) << "the process did not end";
  // The clip is kept in a rescue file beside the directory, named in the message.
  const Rows rescues = FilesMatching(program.dir(), L"tavedata.rescue-*");
  ASSERT_EQ(rescues.size(), 1u) << "no rescue file";
  EXPECT_EQ(told, Rows{tests::RescueFileMessage((program.dir() / rescues[0]).wstring())});
  EXPECT_EQ(program.ReadFileBytes(rescues[0]), ClipFileBytes({L"保存先のないクリップ"}));

  ASSERT_TRUE(std::filesystem::is_directory(taken));
  std::vector<std::filesystem::path> inside;
  for (const auto& entry : std::filesystem::directory_iterator(taken)) inside.push_back(entry);
  EXPECT_EQ(inside, std::vector<std::filesystem::path>{taken / L"inside.txt"});
  std::ifstream kept(taken / L"inside.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
  EXPECT_TRUE(FilesMatching(program.dir(), L"tav*.tmp").empty())
      << "the failed save left its temporary file";
  EXPECT_TRUE(program.ReadFileBytes(L"tavec.ini").has_value())
      << "the settings are saved after the clips failed";
}

// A directory the program may read but not write to. Wine runs as root here, and root writes
// into any directory whatever its permissions, so scripts/test.sh mounts one read-only and names it
// (the read-only view and a writable path to the same files) in two environment variables.
std::filesystem::path TemporaryFolder() {
  wchar_t temp[MAX_PATH + 1] = {};
  ::GetTempPathW(MAX_PATH + 1, temp);
  return std::filesystem::path(temp);
}

std::filesystem::path DirectoryFromEnvironment(const wchar_t* name) {
  const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  value.resize(::GetEnvironmentVariableW(name, value.data(), size));
  return value;
}

TEST(CloseFaults, UnwritableDirectoryIsToldAndItsDataFileKeepsItsBytes) {
  const std::filesystem::path readOnly = DirectoryFromEnvironment(L"NUBERIKA_READONLY_DIR");
  const std::filesystem::path writable = DirectoryFromEnvironment(L"NUBERIKA_READONLY_DIR_SOURCE");
  if (readOnly.empty() || writable.empty()) {
    GTEST_SKIP() << "no read-only directory was set up (NUBERIKA_READONLY_DIR, "
                    "NUBERIKA_READONLY_DIR_SOURCE); scripts/test.sh mounts one";
  }
  const std::string before = ClipFileBytes({L"読み取り専用の場所", L"second"});
  { std::ofstream(writable / L"tavedata", std::ios::binary | std::ios::trunc) << before; }
  // The directory really refuses new files, or the test would prove nothing.
  const HANDLE probe =
      ::CreateFileW((readOnly / L"probe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (probe != INVALID_HANDLE_VALUE) ::CloseHandle(probe);
  ASSERT_EQ(probe, INVALID_HANDLE_VALUE) << "the directory is writable";

  ProgramDriver program;
  ASSERT_TRUE(program.Start(readOnly));
  ASSERT_EQ(program.Rows(), (Rows{L"読み取り専用の場所", L"second"}));
  ASSERT_TRUE(AddClipThroughEditDialog(program, L"書けないクリップ"));
  // The save that follows the change fails the same way, and says so once.
  HWND message = program.WaitForDialog();
  ASSERT_NE(message, nullptr) << "the failed save after the change was not told";
  EXPECT_EQ(DialogMessageText(message), messages::kAutoSaveFailed);
  AnswerDialog(message);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(message); }));

  const Rows rescuesBefore = FilesMatching(TemporaryFolder(), L"tavedata.rescue-*");
  ::PostMessageW(program.MainWindow(), WM_CLOSE, 0, 0);
  const Rows told = AnswerMessagesUntil(program, [&] { return !program.Running(); });
  EXPECT_FALSE(program.Running()) << "the process did not end";
  // The folder refuses the rescue file too: it goes to the user's temporary folder.
  Rows rescues;
  for (const std::wstring& name : FilesMatching(TemporaryFolder(), L"tavedata.rescue-*")) {
    if (std::find(rescuesBefore.begin(), rescuesBefore.end(), name) == rescuesBefore.end()) {
      rescues.push_back(name);
    }
  }
  ASSERT_EQ(rescues.size(), 1u) << "no rescue file in the temporary folder";
  const std::filesystem::path rescue = TemporaryFolder() / rescues[0];
  EXPECT_EQ(told, Rows{tests::RescueFileMessage(rescue.wstring())});
  std::ifstream rescued(rescue, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(rescued), {}),
            before + ClipFileBytes({L"書けないクリップ"}));
  rescued.close();
  std::filesystem::remove(rescue);

  std::ifstream kept(readOnly / L"tavedata", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), before);
  EXPECT_EQ(FilesMatching(readOnly, L"tav*"), std::vector<std::wstring>{L"tavedata"});
  EXPECT_TRUE(program.ReadFileBytes(L"tavec.ini").has_value())
      << "the settings, beside the program, are still saved";
}

// 500 clips of about clipBytes each (100 KB: about 50 MB in all), Japanese and ASCII with line
// breaks: room for one more clip, and bytes that the program writes back unchanged.
std::string LargeClipFile(size_t clipBytes) {
  const std::string line = ToCp932(L"大きなクリップの本文と ASCII text, 0123456789.\r\n");
  std::string blockBytes;
  while (blockBytes.size() < clipBytes) blockBytes += line;
  std::string bytes;
  bytes.reserve(500 * (blockBytes.size() + 32));
  for (int i = 0; i < 500; ++i) {
    bytes += '"' + ToCp932(L"クリップ " + std::to_wstring(i) + L" ") + blockBytes + "\"\r\n";
  }
  return bytes;
}

// How long the save that follows an added clip takes with the large file, from the add to the
// file's new bytes being in place.
std::chrono::milliseconds TimeOfSave(const std::string& bytes) {
  ProgramDriver program;
  program.WriteFileBytes(L"tavedata", bytes);
  if (!program.Start()) return {};
  if (!AddClipThroughEditDialog(program, L"計測用のクリップ")) return {};
  const auto start = std::chrono::steady_clock::now();
  const auto path = program.PathOf(L"tavedata");
  const bool saved = WaitUntil(
      [&] {
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        return !error && size != bytes.size();
      },
      60s);
  const auto taken = std::chrono::steady_clock::now() - start;
  if (!saved || !program.Close(60s)) return {};
  return std::chrono::duration_cast<std::chrono::milliseconds>(taken);
}

// Kills programs at moments spread over the save that follows an added clip with `original` and
// checks each leaves a whole file; *midSave counts the kills that landed while the save was under
// way (it left its temporary file behind).
void KillDuringSaves(const std::string& original, int* midSave) {
  const std::chrono::milliseconds saveTime = TimeOfSave(original);
  ASSERT_GT(saveTime.count(), 0) << "the large file did not load and save one more clip";
  std::cout << "[ save     ] a save of " << original.size() / 1000000 << " MB takes "
            << saveTime.count() << " ms after the change" << std::endl;

  // Kills spread over the save and a little beyond it, each at a random moment within its own
  // part.
  constexpr int kKills = 6;
  std::mt19937 random(7);
  int leftovers = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const auto part = saveTime * 5 / 4 / kKills;
    const auto delay =
        part * kill + std::chrono::milliseconds(random() % static_cast<uint32_t>(part.count() + 1));
    SCOPED_TRACE(testing::Message() << "killed " << delay.count() << " ms after the change");
    ProgramDriver program;
    program.WriteFileBytes(L"tavedata", original);
    ASSERT_TRUE(program.Start());
    const std::wstring added = L"保存中のクリップ " + std::to_wstring(kill);
    ASSERT_TRUE(AddClipThroughEditDialog(program, added));
    const std::string expectedNew = original + ClipFileBytes({added});
    // The delay is the moment of the kill.
    std::this_thread::sleep_for(delay);
    ASSERT_TRUE(KillProgram(program));

    const auto after = program.ReadFileBytes(L"tavedata");
    const bool old = after == original;
    const bool whole = old || after == expectedNew;
    EXPECT_TRUE(whole) << "the data file is neither the old nor the new one: " << Described(after)
                       << ", old " << original.size() << ", new " << expectedNew.size();
    const std::vector<std::wstring> temporary = FilesMatching(program.dir(), L"tav*.tmp");
    leftovers += static_cast<int>(temporary.size());
    std::cout << "[ save     ] killed at " << delay.count() << " ms: the "
              << (whole ? (old ? "old" : "new") : "BROKEN") << " file, " << temporary.size()
              << " temporary file(s) left";
    for (const auto& name : temporary) {
      std::cout << " " << std::string(name.begin(), name.end()) << " ("
                << std::filesystem::file_size(program.dir() / name) << " bytes)";
    }
    std::cout << std::endl;
    if (!temporary.empty()) {
      // The next run's close removes what the killed one left.
      ASSERT_TRUE(program.Start());
      ASSERT_TRUE(program.Close());
      EXPECT_TRUE(FilesMatching(program.dir(), L"tav*.tmp").empty())
          << "a killed save's temporary file is still there after the next close";
    }
  }
  std::cout << "[ save     ] temporary files left by the kills: " << leftovers << std::endl;
  *midSave = leftovers;
}

TEST(CloseFaults, ProcessKilledWhileWritingLeavesTheOldOrTheNewFileWhole) {
  // A round whose kills all missed the save proves nothing about it: the next round has a larger
  // file, whose save takes longer.
  int midSave = 0;
  for (const size_t clipBytes : {size_t{100000}, size_t{200000}}) {
    ASSERT_NO_FATAL_FAILURE(KillDuringSaves(LargeClipFile(clipBytes), &midSave));
    if (midSave > 0) break;
    std::cout << "[ save     ] no kill landed during the save; again with a larger file"
              << std::endl;
  }
  EXPECT_GT(midSave, 0) << "no kill landed while the save was under way";
}

// Two copies in two folders (one copy per data file runs at a time: see DataFileSafety) closing
// one after the other or at the same moment: each folder's file holds its copy's clips, whole.
TEST(CloseFaults, TwoProgramsInTwoDirectoriesEachLeaveTheirClipsWhole) {
  const Rows shared{L"共有のクリップ"};
  const Rows firstClips{L"共有のクリップ", L"一つ目が追加"};
  const Rows secondClips{L"共有のクリップ", L"二つ目が追加"};
  const struct {
    const char* name;
    bool together;
  } cases[] = {{"one after the other", false}, {"both at the same moment", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramDriver first;
    ProgramDriver second;
    first.WriteFileBytes(L"tavedata", ClipFileBytes(shared));
    second.WriteFileBytes(L"tavedata", ClipFileBytes(shared));
    // Only one of two programs on one machine can hold the summoning chord: the second takes
    // none, so its start tells of no chord held by the first.
    second.WriteFileBytes(L"tavec.ini", "[Hotkey]\r\nShow=\r\n");
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start());
    ASSERT_EQ(first.Rows(), shared);
    ASSERT_EQ(second.Rows(), shared);
    ASSERT_TRUE(AddClipThroughEditDialog(first, firstClips.back()));
    ASSERT_TRUE(AddClipThroughEditDialog(second, secondClips.back()));

    if (c.together) {
      ::PostMessageW(first.MainWindow(), WM_CLOSE, 0, 0);
      ::PostMessageW(second.MainWindow(), WM_CLOSE, 0, 0);
      const Rows toldFirst = AnswerMessagesUntil(first, [&] { return !first.Running(); });
      const Rows toldSecond = AnswerMessagesUntil(second, [&] { return !second.Running(); });
      EXPECT_TRUE(toldFirst.empty()) << testing::PrintToString(toldFirst);
      EXPECT_TRUE(toldSecond.empty()) << testing::PrintToString(toldSecond);
      ASSERT_FALSE(first.Running());
      ASSERT_FALSE(second.Running());
    } else {
      ASSERT_TRUE(first.Close());
      ASSERT_TRUE(second.Close());
    }
    EXPECT_EQ(first.ReadFileBytes(L"tavedata"), ClipFileBytes(firstClips));
    EXPECT_EQ(second.ReadFileBytes(L"tavedata"), ClipFileBytes(secondClips));
    EXPECT_TRUE(FilesMatching(first.dir(), L"tav*.tmp").empty()) << "a temporary file was left";
    EXPECT_TRUE(FilesMatching(second.dir(), L"tav*.tmp").empty()) << "a temporary file was left";
  }
}

}  // namespace
}  // namespace nuberika::e2e
