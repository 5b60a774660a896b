// Two PCs sharing the data file's folder through a sync engine: one ヌベリカ on each of two folders
// that two Syncthing instances keep in step (scripts/test.sh starts them and names the folders in
// NUBERIKA_SYNC_DIR_A and NUBERIKA_SYNC_DIR_B). A clip added on either side reaches the other
// side's list and file, and both files end with every clip.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/data_file_holds.h"
#include "tests/e2e/program_driver.h"

namespace nuberika::e2e {
namespace {

using Texts = std::vector<std::wstring>;
using namespace std::chrono_literals;

std::filesystem::path FolderFromEnvironment(const wchar_t* name) {
  const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  value.resize(::GetEnvironmentVariableW(name, value.data(), size));
  return value;
}

// Reads a data file in a folder that is not a program's own.
std::optional<std::string> FileIn(const std::filesystem::path& folder) {
  std::ifstream in(folder / L"tavedata", std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(TwoPcs, ClipsAddedOnEitherSideReachBothListsAndFiles) {
  const std::filesystem::path folderA = FolderFromEnvironment(L"NUBERIKA_SYNC_DIR_A");
  const std::filesystem::path folderB = FolderFromEnvironment(L"NUBERIKA_SYNC_DIR_B");
  if (folderA.empty() || folderB.empty()) {
    GTEST_SKIP() << "no synced folders were set up (NUBERIKA_SYNC_DIR_A, NUBERIKA_SYNC_DIR_B); "
                    "scripts/test.sh starts two Syncthing instances for them";
  }
  ProgramDriver a;
  ProgramDriver b;
  // Both run on this one machine, where only one of them can hold the summoning chord: b, as on
  // a PC of its own whose other program already holds it, is set to take none.
  b.WriteFileBytes(L"tavec.ini", "[Hotkey]\r\nShow=\r\n");
  ASSERT_TRUE(a.Start(folderA));
  ASSERT_TRUE(b.Start(folderB));

  // Seconds, not milliseconds: each arrival is a save, Syncthing's scan and transfer, and a look
  // at the file on the other side.
  ASSERT_TRUE(AddClipThroughEditDialog(a, L"事務所で追加"));
  EXPECT_TRUE(WaitUntil([&] { return b.Rows() == Texts{L"事務所で追加"}; }, 30s))
      << "a's clip did not reach b's list";
  ASSERT_TRUE(AddClipThroughEditDialog(b, L"自宅で追加"));
  const Texts both{L"事務所で追加", L"自宅で追加"};
  EXPECT_TRUE(WaitUntil([&] { return a.Rows() == both; }, 30s)) << "b's clip did not reach a";
  EXPECT_TRUE(WaitUntil(
      [&] {
        return FileIn(folderA) == ClipFileBytes(both) && FileIn(folderB) == ClipFileBytes(both);
      },
      30s))
      << "the two files did not settle on both clips";

  ASSERT_TRUE(a.Close());
  ASSERT_TRUE(b.Close());
  EXPECT_EQ(FileIn(folderA), ClipFileBytes(both));
  EXPECT_EQ(FileIn(folderB), ClipFileBytes(both));
}

}  // namespace
}  // namespace nuberika::e2e
