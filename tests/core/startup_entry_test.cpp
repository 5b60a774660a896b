// Which Startup-folder shortcut is this program's, and the name a new one gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/startup_entry.h"

namespace nuberika {
namespace {

const StartupProgram kProgram{L"C:\\Tools\\Nuberika\\nuberika.exe", L"D:\\Clips\\Work"};

StartupEntry Entry(std::wstring name, std::wstring target, std::wstring folder, bool exists = true,
                   bool disabled = false) {
  return {std::move(name), std::move(target), std::move(folder), exists, disabled};
}

TEST(StartupEntries, TheProgramsEntryStartsThisExeInThisFolderWhateverItsName) {
  const struct {
    const char* what;
    std::vector<StartupEntry> entries;
    std::vector<size_t> found;
  } cases[] = {
      {"none", {}, {}},
      {"ours",
       {Entry(L"ヌベリカ.lnk", L"C:\\Tools\\Nuberika\\nuberika.exe", L"D:\\Clips\\Work")},
       {0}},
      {"other case and a trailing separator",
       {Entry(L"x.lnk", L"c:\\tools\\NUBERIKA\\Nuberika.EXE", L"d:\\clips\\work\\")},
       {0}},
      {"turned off in Task Manager, still ours",
       {Entry(L"ヌベリカ.lnk", L"C:\\Tools\\Nuberika\\nuberika.exe", L"D:\\Clips\\Work", true,
              true)},
       {0}},
      {"the same exe for another list of clips",
       {Entry(L"ヌベリカ.lnk", L"C:\\Tools\\Nuberika\\nuberika.exe", L"D:\\Clips\\Home")},
       {}},
      {"a folder whose name starts the same",
       {Entry(L"ヌベリカ.lnk", L"C:\\Tools\\Nuberika\\nuberika.exe", L"D:\\Clips\\Work2")},
       {}},
      {"the exe moved here from elsewhere: the old entry is not ours",
       {Entry(L"ヌベリカ.lnk", L"C:\\Old\\nuberika.exe", L"D:\\Clips\\Work", false)},
       {}},
      {"another program's entry beside two of ours",
       {Entry(L"ヌベリカ.lnk", L"C:\\Tools\\Nuberika\\nuberika.exe", L"D:\\Clips\\Work"),
        Entry(L"editor.lnk", L"C:\\Editor\\editor.exe", L"D:\\Clips\\Work"),
        Entry(L"mine.lnk", L"C:\\Tools\\Nuberika\\nuberika.exe", L"D:\\Clips\\Work")},
       {0, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(StartupEntriesOf(c.entries, kProgram), c.found);
  }
}

TEST(StartupEntries, ANewEntryTakesOverAnEntryThatStartsNothingAndNeverAnotherCopys) {
  const struct {
    const char* what;
    std::vector<StartupEntry> entries;
    std::wstring name;
  } cases[] = {
      {"an empty folder", {}, L"ヌベリカ.lnk"},
      {"another program's entries only",
       {Entry(L"editor.lnk", L"C:\\Editor\\editor.exe", L"C:\\")},
       L"ヌベリカ.lnk"},
      {"the entry of a moved exe is taken over",
       {Entry(L"ヌベリカ.lnk", L"C:\\Old\\nuberika.exe", L"D:\\Clips\\Work", false)},
       L"ヌベリカ.lnk"},
      {"another copy's entry stays",
       {Entry(L"ヌベリカ.lnk", L"C:\\Tools\\Nuberika\\nuberika.exe", L"D:\\Clips\\Home")},
       L"ヌベリカ (2).lnk"},
      {"a gone entry after two kept ones",
       {Entry(L"ヌベリカ.lnk", L"C:\\A\\nuberika.exe", L"C:\\A"),
        Entry(L"ヌベリカ (2).lnk", L"C:\\B\\nuberika.exe", L"C:\\B"),
        Entry(L"ヌベリカ (3).lnk", L"C:\\Gone\\nuberika.exe", L"C:\\C", false)},
       L"ヌベリカ (3).lnk"},
      {"the first free number",
       {Entry(L"ヌベリカ.lnk", L"C:\\A\\nuberika.exe", L"C:\\A"),
        Entry(L"ヌベリカ (3).lnk", L"C:\\B\\nuberika.exe", L"C:\\B")},
       L"ヌベリカ (2).lnk"},
      {"a name that differs only in ASCII case is taken",
       {Entry(L"ヌベリカ.LNK", L"C:\\A\\nuberika.exe", L"C:\\A")},
       L"ヌベリカ (2).lnk"},
      {"a user's own shortcut of another name that starts nothing is left alone",
       {Entry(L"old nuberika.lnk", L"C:\\Gone\\nuberika.exe", L"C:\\A", false)},
       L"ヌベリカ.lnk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NameForNewStartupEntry(c.entries), c.name);
  }
}

}  // namespace
}  // namespace nuberika
