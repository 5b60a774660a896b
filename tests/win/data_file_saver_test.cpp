// The save thread on its own: an exception while it converts the clips (out of memory on a large
// table) is a failed save, and the thread goes on saving.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "core/clip_table.h"
#include "platform/code_page_codec.h"
#include "platform/data_file_saver.h"
#include "tests/clip_file_bytes.h"

namespace nuberika::wintest {
namespace {

// Shift-JIS, but out of memory for any clip that holds "メモリ不足".
class RunsOutOfMemory final : public TextCodec {
 public:
  std::wstring ToWide(std::string_view bytes) const override { return codec.ToWide(bytes); }
  std::string ToBytes(std::wstring_view text) const override {
    if (text.find(L"メモリ不足") != std::wstring_view::npos) throw std::bad_alloc();
    return codec.ToBytes(text);
  }
  void AppendBytes(std::wstring_view text, std::string& out) const override {
    out += ToBytes(text);
  }
  CodePageCodec codec{kShiftJisCodePage};
};

TEST(DataFileSaverAlone, AnExceptionWhileSavingIsAFailedSaveAndTheNextSaveLands) {
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  const std::filesystem::path file =
      std::filesystem::path(temp) / (L"nuberika-saver-" + std::to_wstring(::GetCurrentProcessId()));
  std::filesystem::remove(file);
  RunsOutOfMemory codec;
  const DataFileCodec fileCodec(codec);
  DataFileSaver saver(file.wstring(), file.wstring() + L".bak", fileCodec, nullptr, 0);

  // The outcomes of one save of a clip of that text.
  const auto saveOf = [&](uint64_t id, const wchar_t* text) {
    ClipTable table;
    table.ClipStore[0] = ClipText(text);
    table.scanIndex = 1;
    saver.Submit({.id = id,
                  .clips = table.Snapshot(),
                  .backupFirst = false,
                  .madeFrom = {},
                  .onlyCompareWith = std::nullopt});
    saver.WaitIdle();
    return saver.TakeOutcomes();
  };
  std::vector<DataFileSaver::Outcome> outcomes = saveOf(1, L"メモリ不足になるクリップ");
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].save.result, DataFileSave::Result::kWriteFailed);
  EXPECT_FALSE(std::filesystem::exists(file));

  outcomes = saveOf(2, L"普通のクリップ");
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].save.result, DataFileSave::Result::kWritten);
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            tests::ClipFileBytes({L"普通のクリップ"}));
  in.close();
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace nuberika::wintest
