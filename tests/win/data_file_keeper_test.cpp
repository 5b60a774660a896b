// The data file's keeper on its own: driven with a stand-in list and no main window, its timers
// and messages come to its own window; a close with nothing changed leaves the file alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "core/clip_file.h"
#include "core/sync_file_names.h"
#include "core/vector_list.h"
#include "platform/code_page_codec.h"
#include "platform/unique_handle.h"
#include "tests/clip_file_bytes.h"
#include "tests/expected_messages.h"
#include "tests/win/dialog_answerer.h"
#include "tests/win/main_window_fixture.h"
#include "ui/clip_rows.h"
#include "ui/data_file_keeper.h"

namespace nuberika::wintest {
namespace {

using tests::ClipFileBytes;

// The list as the keeper sees it, and what it was asked to do.
class StandInRows final : public ClipRows {
 public:
  const ListControl& rows() const override { return list; }
  HWND listWindow() const override { return nullptr; }
  void AppendRows(std::span<const ClipText> clips) override {
    for (const ClipText& clip : clips) list.Append(clip);
  }
  void ReplaceRows(std::span<const ClipText> clips, Selection selection) override {
    replacements.push_back(selection);
    list.rows.assign(clips.begin(), clips.end());
    list.selected = -1;
  }

  VectorList list;
  std::vector<Selection> replacements;
};

// A fresh current directory for the keeper's data file, with no window in this thread.
class KeeperAlone : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t previous[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, previous);
    previousDir_ = previous;
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    dir_ = std::filesystem::path(temp) /
           (L"nuberika-keeper-" + std::to_wstring(::GetCurrentProcessId()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ::SetCurrentDirectoryW(dir_.c_str());
  }
  void TearDown() override {
    PumpMessages(10ms);
    ::SetCurrentDirectoryW(previousDir_.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  void Write(const std::wstring& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string FileBytes() const {
    std::ifstream in(dir_ / L"tavedata", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Another program's save: a new file renamed over the old one.
  void WriteFromOutside(const std::vector<std::wstring>& clips) const {
    Write(L"tavedata.incoming", ClipFileBytes(clips));
    ASSERT_TRUE(::MoveFileExW((dir_ / L"tavedata.incoming").c_str(), (dir_ / L"tavedata").c_str(),
                              MOVEFILE_REPLACE_EXISTING));
  }
  // An editor's save: the file itself truncated and written again.
  void RewriteInPlace(const std::vector<std::wstring>& clips) const {
    Write(L"tavedata", ClipFileBytes(clips));
  }
  // The clips the data file holds, read as the program reads them.
  std::vector<std::wstring> FileClips() const {
    ClipTable table;
    VectorList rows;
    ReadClipRecords(FileBytes(), codec_, table, rows);
    return rows.rows;
  }
  // The names of the rescue files in `folder`.
  static std::vector<std::filesystem::path> RescueFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().filename().wstring().starts_with(L"tavedata.rescue-")) {
        found.push_back(entry.path());
      }
    }
    return found;
  }
  static std::string BytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  CodePageCodec codec_{kShiftJisCodePage};

  std::filesystem::path dir_;
  std::wstring previousDir_;
};

const std::vector<std::wstring> kClips = {L"一つ目", L"二つ目\r\n二行目", L"三つ目"};

TEST_F(KeeperAlone, SavesAndLooksOnItsOwnTimersAndShowsAnOutsideWriteKeepingTheSelection) {
  Write(L"tavedata", ClipFileBytes(kClips));
  StandInRows rows;
  DataFileKeeper keeper;
  keeper.LoadAtStartup(nullptr, rows);
  ASSERT_EQ(rows.list.rows, kClips) << "the start-up read is handed to the list";
  EXPECT_TRUE(rows.replacements.empty());

  keeper.document().AppendClip(rows.list, L"四つ目");
  keeper.ClipsChanged();
  std::vector<std::wstring> saved = kClips;
  saved.push_back(L"四つ目");
  EXPECT_TRUE(PumpUntil([&] { return FileBytes() == ClipFileBytes(saved); }, 1000ms))
      << "a change was not saved within a second with no main window to pass the timer on";

  // The save's own write is no news; another program's is shown, the selection kept.
  PumpMessages(DataFileKeeper::kCheckMilliseconds * 1ms + 100ms);
  ASSERT_TRUE(rows.replacements.empty()) << "the keeper's own save was taken for an outside one";
  rows.list.selected = 1;
  std::vector<std::wstring> outside = saved;
  outside.insert(outside.begin(), L"外から");
  WriteFromOutside(outside);
  ASSERT_TRUE(PumpUntil([&] { return !rows.replacements.empty(); }, 3000ms))
      << "another program's write was never shown";
  EXPECT_EQ(rows.replacements, std::vector{ClipRows::Selection::kKeep});
  EXPECT_EQ(rows.list.rows, outside);
  EXPECT_EQ(keeper.document().Clips(), outside);
}

// An editor's same-size write within the file system's time granularity (FAT32 keeps 2 s)
// leaves the file's size and time as they were: the watcher's event still has its bytes read.
TEST_F(KeeperAlone, SameSizeWriteThatKeepsTheFileTimeIsShownAfterTheWatchersEvent) {
  Write(L"tavedata", ClipFileBytes(kClips));
  StandInRows rows;
  DataFileKeeper keeper;
  keeper.LoadAtStartup(nullptr, rows);
  PumpMessages(DataFileKeeper::kCheckMilliseconds * 1ms + 100ms);
  const std::wstring path = (dir_ / L"tavedata").wstring();
  WIN32_FILE_ATTRIBUTE_DATA before{};
  ASSERT_TRUE(::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &before));

  std::vector<std::wstring> edited = kClips;
  edited[0] = L"壱つ目";
  ASSERT_EQ(ClipFileBytes(edited).size(), ClipFileBytes(kClips).size());
  RewriteInPlace(edited);
  {
    UniqueFile file(::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    ASSERT_TRUE(::SetFileTime(file.get(), nullptr, nullptr, &before.ftLastWriteTime));
  }
  WIN32_FILE_ATTRIBUTE_DATA after{};
  ASSERT_TRUE(::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &after));
  ASSERT_EQ(::CompareFileTime(&after.ftLastWriteTime, &before.ftLastWriteTime), 0)
      << "the file's time was not kept: the case does not show a same-stamp write";
  ASSERT_EQ(after.nFileSizeLow, before.nFileSizeLow);

  EXPECT_TRUE(PumpUntil([&] { return rows.list.rows == edited; }, 3000ms))
      << "a same-size write that kept the file's time was never shown";
  EXPECT_EQ(keeper.document().Clips(), edited);
}

uint64_t LastWriteTime(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// What happens between start-up and close, and what the file holds after the close.
enum class Meanwhile { kNothing, kClipAdded, kFileDeleted, kSavedThenNothing };

struct CloseCase {
  const char* name;
  Meanwhile meanwhile;
  // The file is held open, unshared, through the close: any read or write of it fails, and a
  // failed save at close is told in a message box.
  bool fileHeld;
  std::vector<std::wstring> fileAfter;
};

class CloseOfKeeper : public KeeperAlone {
 protected:
  void Close(const CloseCase& c);
};

void CloseOfKeeper::Close(const CloseCase& c) {
  Write(L"tavedata", ClipFileBytes(kClips));
  StandInRows rows;
  DataFileKeeper keeper;
  keeper.LoadAtStartup(nullptr, rows);
  std::vector<std::wstring> expectedAfter = c.fileAfter;
  switch (c.meanwhile) {
    case Meanwhile::kNothing:
      break;
    case Meanwhile::kClipAdded:
      keeper.document().AppendClip(rows.list, L"四つ目");
      keeper.ClipsChanged();
      break;
    case Meanwhile::kFileDeleted:
      PumpMessages(100ms);
      ASSERT_TRUE(::DeleteFileW((dir_ / L"tavedata").c_str()));
      break;
    case Meanwhile::kSavedThenNothing: {
      keeper.document().AppendClip(rows.list, L"四つ目");
      keeper.ClipsChanged();
      ASSERT_TRUE(PumpUntil([&] { return FileBytes() == ClipFileBytes(c.fileAfter); }));
      break;
    }
  }
  const uint64_t writtenBefore = LastWriteTime(dir_ / L"tavedata");
  UniqueFile held;
  if (c.fileHeld) {
    held.reset(::CreateFileW((dir_ / L"tavedata").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
  }
  {
    DialogAnswerer answerer(IDOK);
    keeper.SaveAtClose(nullptr);
    EXPECT_FALSE(answerer.sawDialog()) << "the close tried to save";
  }
  held.reset();
  EXPECT_EQ(FileBytes(), ClipFileBytes(expectedAfter));
  if (c.meanwhile == Meanwhile::kNothing || c.meanwhile == Meanwhile::kSavedThenNothing) {
    EXPECT_EQ(LastWriteTime(dir_ / L"tavedata"), writtenBefore) << "the file was written again";
  }
}

// A table rather than parameterised tests: clang's MinGW link of those pulls a second
// std::type_info::operator== in beside libstdc++'s.
TEST_F(CloseOfKeeper, SavesOnlyWhatNeedsSaving) {
  const std::vector<std::wstring> added = {L"一つ目", L"二つ目\r\n二行目", L"三つ目", L"四つ目"};
  const CloseCase cases[] = {
      {"nothing changed", Meanwhile::kNothing, true, kClips},
      {"nothing changed since a save", Meanwhile::kSavedThenNothing, true, added},
      {"a clip added", Meanwhile::kClipAdded, false, added},
      {"the file deleted is written again", Meanwhile::kFileDeleted, false, kClips},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Close(c);
  }
}

bool Holds(const std::vector<std::wstring>& clips, const std::wstring& clip) {
  return std::find(clips.begin(), clips.end(), clip) != clips.end();
}

// Another program puts its version of the file in place while a save of the user's change waits
// (or runs): the save replaces only the version it was made from, so the other version is merged
// in and both clips end in the list and the file, round after round, at moments spread over the
// wait.
TEST_F(KeeperAlone, OutsideVersionPutInPlaceWhileASaveWaitsIsMergedNotReplaced) {
  const struct {
    const char* name;
    bool inPlace;
  } cases[] = {{"renamed over the file", false}, {"rewritten in place", true}};
  constexpr int kRounds = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(L"tavedata", ClipFileBytes({L"元"}));
    StandInRows rows;
    DataFileKeeper keeper;
    keeper.LoadAtStartup(nullptr, rows);
    // No save is waiting: the keeper's first look at its start-up read is over.
    PumpMessages(100ms);
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE(testing::Message() << "round " << round);
      const std::wstring ours = L"こちら " + std::to_wstring(round);
      const std::wstring theirs = L"外から " + std::to_wstring(round);
      std::vector<std::wstring> outside = FileClips();
      outside.push_back(theirs);
      keeper.document().AppendClip(rows.list, ours);
      keeper.ClipsChanged();
      // Somewhere within the 300 ms wait before the save.
      PumpMessages(std::chrono::milliseconds(round * 13 % 280));
      if (c.inPlace) {
        RewriteInPlace(outside);
      } else {
        WriteFromOutside(outside);
      }
      ASSERT_TRUE(PumpUntil(
          [&] {
            const std::vector<std::wstring> file = FileClips();
            return Holds(file, ours) && Holds(file, theirs) && file == rows.list.rows;
          },
          3000ms))
          << "the list and the file did not both end with both clips";
      EXPECT_EQ(keeper.document().Clips(), rows.list.rows);
    }
    keeper.SaveAtClose(nullptr);
    const std::vector<std::wstring> file = FileClips();
    for (int round = 0; round < kRounds; ++round) {
      EXPECT_TRUE(Holds(file, L"こちら " + std::to_wstring(round))) << round;
      EXPECT_TRUE(Holds(file, L"外から " + std::to_wstring(round))) << round;
    }
  }
}

// A full list's worth of clips named by number.
std::vector<std::wstring> NumberedClips(int count) {
  std::vector<std::wstring> clips;
  for (int i = 0; i < count; ++i) clips.push_back(L"クリップ " + std::to_wstring(i));
  return clips;
}

// 500 clips, one added here and one by another program while the save waits: the merge holds 502.
// The list keeps 501 and the one beyond goes to an overflow file beside the data file, in the
// data file's form: no clip is dropped.
TEST_F(KeeperAlone, MergePastTheTablesEndKeepsTheClipsBeyondInAnOverflowFile) {
  const std::vector<std::wstring> base = NumberedClips(500);
  Write(L"tavedata", ClipFileBytes(base));
  StandInRows rows;
  DataFileKeeper keeper;
  keeper.LoadAtStartup(nullptr, rows);
  PumpMessages(100ms);
  keeper.document().AppendClip(rows.list, L"こちら");
  keeper.ClipsChanged();
  std::vector<std::wstring> outside = base;
  outside.push_back(L"外から");
  WriteFromOutside(outside);
  std::vector<std::wstring> kept = base;
  kept.push_back(L"こちら");
  EXPECT_TRUE(PumpUntil([&] { return rows.list.rows == kept && FileClips() == kept; }, 3000ms))
      << "the list and the file do not hold the first 501 clips of the merge";
  std::vector<std::filesystem::path> overflows;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    if (entry.path().filename().wstring().starts_with(L"tavedata.overflow-")) {
      overflows.push_back(entry.path());
    }
  }
  ASSERT_EQ(overflows.size(), 1u) << "no overflow file for the clip beyond the 501st";
  EXPECT_EQ(BytesOf(overflows[0]), ClipFileBytes({L"外から"}));
  keeper.SaveAtClose(nullptr);
  EXPECT_EQ(FileClips(), kept);
}

// A sync engine kept this side's save as a conflict copy and the copy is held, so renaming it
// aside fails: it is merged back once. A clip deleted after that merge stays deleted while the
// copy waits, and the copy is renamed aside once it is let go.
TEST_F(KeeperAlone, OwnConflictCopyThatCannotBeRenamedIsMergedOnce) {
  Write(L"tavedata", ClipFileBytes({L"A"}));
  StandInRows rows;
  DataFileKeeper keeper;
  keeper.LoadAtStartup(nullptr, rows);
  PumpMessages(100ms);
  keeper.document().AppendClip(rows.list, L"B");
  keeper.ClipsChanged();
  ASSERT_TRUE(PumpUntil(
      [&] {
        return FileClips() == std::vector<std::wstring>{L"A", L"B"};
      },
      3000ms));
  // The other PC's version won; ours is beside it under the engine's name.
  const std::wstring copy = L"tavedata.sync-conflict-20261213-101500-ABCDEF2";
  Write(copy, FileBytes());
  UniqueFile held(::CreateFileW((dir_ / copy).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(held);
  WriteFromOutside({L"A", L"C"});
  const auto holds = [&](const std::vector<std::wstring>& clips, const wchar_t* clip) {
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
  };
  ASSERT_TRUE(PumpUntil(
      [&] {
        return holds(rows.list.rows, L"B") && holds(rows.list.rows, L"C") &&
               FileClips() == rows.list.rows;
      },
      5000ms))
      << "the own conflict copy was not merged back";

  const auto b = std::find(rows.list.rows.begin(), rows.list.rows.end(), L"B");
  keeper.document().DeleteClipAt(rows.list, static_cast<int32_t>(b - rows.list.rows.begin()));
  keeper.ClipsChanged();
  const std::vector<std::wstring> afterDeletion = {L"A", L"C"};
  ASSERT_TRUE(PumpUntil([&] { return FileClips() == afterDeletion; }, 3000ms));
  // Several looks while the copy is still held.
  PumpMessages(std::chrono::milliseconds(4 * DataFileKeeper::kCheckMilliseconds));
  EXPECT_EQ(rows.list.rows, afterDeletion) << "the copy was merged again";
  EXPECT_TRUE(std::filesystem::exists(dir_ / copy)) << "a held copy was renamed";

  held.reset();
  EXPECT_TRUE(PumpUntil([&] { return std::filesystem::exists(dir_ / AsideName(copy)); }, 5000ms))
      << "the copy was not renamed aside once let go";
  EXPECT_FALSE(std::filesystem::exists(dir_ / copy));
  EXPECT_EQ(rows.list.rows, afterDeletion);
  EXPECT_EQ(FileClips(), afterDeletion);
}

// A save that fails while another program holds the file is tried again by itself, with no
// further change, until it lands; the failure is told once.
TEST_F(KeeperAlone, FailedSaveIsTriedAgainWithNoFurtherChangeAndToldOnce) {
  Write(L"tavedata", ClipFileBytes(kClips));
  StandInRows rows;
  DataFileKeeper keeper;
  keeper.LoadAtStartup(nullptr, rows);
  UniqueFile held(::CreateFileW((dir_ / L"tavedata").c_str(), GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(held);
  std::wstring told;
  {
    DialogAnswerer answerer(IDOK, [&](HWND dialog) {
      wchar_t text[2048] = {};
      ::GetDlgItemTextW(dialog, 0xFFFF, text, 2048);
      told = text;
    });
    keeper.document().AppendClip(rows.list, L"四つ目");
    keeper.ClipsChanged();
    ASSERT_TRUE(PumpUntil([&] { return answerer.pressed(); }, 5000ms))
        << "the failed save was not told";
    PumpMessages(200ms);
  }
  EXPECT_EQ(told, messages::kAutoSaveFailed);
  // Held through a few of the tries, then let go with nothing changed since.
  PumpMessages(3000ms);
  held.reset();
  std::vector<std::wstring> saved = kClips;
  saved.push_back(L"四つ目");
  DialogAnswerer again(IDOK);
  EXPECT_TRUE(PumpUntil([&] { return FileBytes() == ClipFileBytes(saved); },
                        std::chrono::milliseconds(DataFileKeeper::kRetryMilliseconds[3] + 2000)))
      << "the clip never reached the file once it was let go";
  EXPECT_FALSE(again.sawDialog()) << "the failure was told again";
}

// A file held through the close: after the close's tries the clips go to a rescue file beside
// it, and the message names that file. The data file keeps its bytes.
TEST_F(KeeperAlone, CloseWithTheFileHeldWritesTheClipsToARescueFileAndNamesIt) {
  Write(L"tavedata", ClipFileBytes(kClips));
  StandInRows rows;
  DataFileKeeper keeper;
  keeper.LoadAtStartup(nullptr, rows);
  PumpMessages(100ms);
  UniqueFile held(::CreateFileW((dir_ / L"tavedata").c_str(), GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(held);
  keeper.document().AppendClip(rows.list, L"四つ目");
  keeper.ClipsChanged();
  std::wstring told;
  {
    DialogAnswerer answerer(IDOK, [&](HWND dialog) {
      wchar_t text[2048] = {};
      ::GetDlgItemTextW(dialog, 0xFFFF, text, 2048);
      told = text;
    });
    keeper.SaveAtClose(nullptr);
  }
  held.reset();
  std::vector<std::wstring> expected = kClips;
  expected.push_back(L"四つ目");
  EXPECT_EQ(FileBytes(), ClipFileBytes(kClips)) << "the held file was changed";
  const std::vector<std::filesystem::path> rescues = RescueFilesIn(dir_);
  ASSERT_EQ(rescues.size(), 1u) << "no rescue file beside the data file";
  EXPECT_EQ(BytesOf(rescues[0]), ClipFileBytes(expected));
  wchar_t full[MAX_PATH] = {};
  ::GetFullPathNameW(rescues[0].c_str(), MAX_PATH, full, nullptr);
  EXPECT_EQ(told, tests::RescueFileMessage(full));
}

// A data file in UTF-8 with a byte-order mark, built apart from the program's writer.
std::string Utf8FileBytes(const std::vector<std::wstring>& clips) {
  std::string bytes = "\xEF\xBB\xBF";
  for (const auto& clip : clips) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, clip.data(), static_cast<int>(clip.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, clip.data(), static_cast<int>(clip.size()), utf8.data(), size,
                          nullptr, nullptr);
    bytes += '"' + utf8 + "\"\r\n";
  }
  return bytes;
}

// A file in UTF-8 with a byte-order mark stays so: every character is kept, no backup is made for
// the encoding, and another program's deletion of a clip Shift-JIS lacks is taken as it is.
TEST_F(KeeperAlone, Utf8FileWithByteOrderMarkKeepsEveryCharacter) {
  const std::vector<std::wstring> clips = {L"😀", L"𠮷野家", L"～"};
  Write(L"tavedata", Utf8FileBytes(clips));
  StandInRows rows;
  DataFileKeeper keeper;
  keeper.LoadAtStartup(nullptr, rows);
  ASSERT_EQ(rows.list.rows, clips);

  keeper.document().AppendClip(rows.list, L"追加😀");
  keeper.ClipsChanged();
  std::vector<std::wstring> saved = clips;
  saved.push_back(L"追加😀");
  EXPECT_TRUE(PumpUntil([&] { return FileBytes() == Utf8FileBytes(saved); }, 1000ms))
      << "the save did not write UTF-8 with a byte-order mark holding every character";
  EXPECT_FALSE(std::filesystem::exists(dir_ / L"tavedata.bak"));

  PumpMessages(DataFileKeeper::kCheckMilliseconds * 1ms + 100ms);
  const std::vector<std::wstring> outside(saved.begin() + 1, saved.end());
  Write(L"tavedata.incoming", Utf8FileBytes(outside));
  ASSERT_TRUE(::MoveFileExW((dir_ / L"tavedata.incoming").c_str(), (dir_ / L"tavedata").c_str(),
                            MOVEFILE_REPLACE_EXISTING));
  ASSERT_TRUE(PumpUntil([&] { return !rows.replacements.empty(); }, 3000ms));
  EXPECT_EQ(rows.list.rows, outside) << "the outside deletion was not taken as it is";
  PumpMessages(DataFileKeeper::kCheckMilliseconds * 1ms + 100ms);
  EXPECT_EQ(FileBytes(), Utf8FileBytes(outside));
}

// In a Shift-JIS file a clip with a character it lacks is saved with a stand-in; another program's
// deletion of that clip is still taken, not kept as a second version.
TEST_F(KeeperAlone, OutsideDeletionOfAClipShiftJisLacksIsTaken) {
  Write(L"tavedata", ClipFileBytes(kClips));
  StandInRows rows;
  DataFileKeeper keeper;
  keeper.LoadAtStartup(nullptr, rows);
  keeper.document().AppendClip(rows.list, L"顔😀");
  keeper.ClipsChanged();
  std::vector<std::wstring> saved = kClips;
  saved.push_back(L"顔😀");
  ASSERT_TRUE(PumpUntil([&] { return FileBytes() == ClipFileBytes(saved); }, 1000ms));

  PumpMessages(DataFileKeeper::kCheckMilliseconds * 1ms + 100ms);
  WriteFromOutside(kClips);
  ASSERT_TRUE(PumpUntil([&] { return !rows.replacements.empty(); }, 3000ms));
  EXPECT_EQ(rows.list.rows, kClips) << "the deleted clip came back as a second version";
  EXPECT_EQ(keeper.document().Clips(), kClips);
}

}  // namespace
}  // namespace nuberika::wintest
