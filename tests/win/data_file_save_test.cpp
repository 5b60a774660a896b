// One save of the data file with its backup: a hidden data file's backup is an ordinary file, so
// that the backup of a later run can replace it.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/data_file_save.h"
#include "tests/clip_file_bytes.h"

namespace nuberika::wintest {
namespace {

std::string BytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DataFileSaveBackup, AHiddenFilesBackupIsOrdinaryAndALaterRunsBackupReplacesIt) {
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  const std::filesystem::path dir =
      std::filesystem::path(temp) /
      (L"nuberika-backup-" + std::to_wstring(::GetCurrentProcessId()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / L"tavedata";
  const std::filesystem::path backup = dir / L"tavedata.bak";
  const std::string first = tests::ClipFileBytes({L"一回目"});
  { std::ofstream(file, std::ios::binary) << first; }
  ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));

  // Two runs of the program, each keeping the file it found as the backup before its save.
  const std::string second = tests::ClipFileBytes({L"一回目", L"二回目"});
  const std::string third = tests::ClipFileBytes({L"一回目", L"二回目", L"三回目"});
  const struct {
    const std::string* before;
    const std::string* after;
  } runs[] = {{&first, &second}, {&second, &third}};
  for (const auto& run : runs) {
    const Fingerprint madeFrom = FingerprintOf(*run.before);
    const DataFileSave save = SaveDataFile(file.c_str(), backup.c_str(), *run.after,
                                           /*backupFirst=*/true, {&madeFrom, 1});
    EXPECT_EQ(save.result, DataFileSave::Result::kWritten) << "error " << save.error;
    EXPECT_EQ(BytesOf(file), *run.after);
    EXPECT_EQ(BytesOf(backup), *run.before);
    EXPECT_TRUE(::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN)
        << "the data file no longer hidden";
    EXPECT_FALSE(::GetFileAttributesW(backup.c_str()) & FILE_ATTRIBUTE_HIDDEN)
        << "the backup is hidden";
  }
  ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nuberika::wintest
