// Names beside the data file: the file itself, the copies sync engines keep when two PCs change it
// at once, the copies set aside once taken in, and the temporaries of engines and editors.
#include "core/sync_file_names.h"

#include <gtest/gtest.h>

#include <iterator>
#include <span>
#include <string>

namespace nuberika {
namespace {

constexpr wchar_t kDataFile[] = L"tavedata";
constexpr wchar_t kThisPc[] = L"DESKTOP-7QK2M4N";

using Kind = FolderEntryKind;

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kDataFile:
      return "data file";
    case Kind::kConflictCopy:
      return "conflict copy";
    case Kind::kMergedAside:
      return "merged aside";
    case Kind::kTemporary:
      return "temporary";
    case Kind::kOther:
      return "other";
  }
  return "?";
}

struct NameCase {
  const wchar_t* name;
  Kind kind;
};

// Every conflict copy the engines make of "tavedata" on the PC kThisPc, in the shapes they take.
const NameCase kConflictCopies[] = {
    // Syncthing: the loser renamed with the time and the short id of the device that changed it.
    {L"tavedata.sync-conflict-20240315-093012-D4LGQYW", Kind::kConflictCopy},
    {L"tavedata.sync-conflict-20241231-235959-ABCDE27", Kind::kConflictCopy},
    {L"TAVEDATA.SYNC-CONFLICT-20240315-093012-d4lgqyw", Kind::kConflictCopy},
    // ... and with no device when Syncthing did not know who changed it.
    {L"tavedata.sync-conflict-20240315-093012-", Kind::kConflictCopy},
    // Dropbox, in English and in Japanese, with and without a name, numbered either way.
    {L"tavedata (Taro's conflicted copy 2024-03-15)", Kind::kConflictCopy},
    {L"tavedata (DESKTOP-AB12CD's conflicted copy 2024-03-15)", Kind::kConflictCopy},
    {L"tavedata (Fujitsu-PC's Conflicted Copy 2019-04-08)", Kind::kConflictCopy},
    {L"tavedata (Taro (home)'s conflicted copy 2024-03-15)", Kind::kConflictCopy},
    {L"tavedata (conflicted copy 2024-03-15)", Kind::kConflictCopy},
    {L"tavedata (Taro's conflicted copy 2024-03-15 (1))", Kind::kConflictCopy},
    {L"tavedata (Taro's conflicted copy 2024-03-15) (2)", Kind::kConflictCopy},
    {L"tavedata (平澤天真 の競合コピー 2024-03-15)", Kind::kConflictCopy},
    {L"tavedata (KのMac mini の競合コピー 2024-03-15)", Kind::kConflictCopy},
    {L"tavedata (山田の競合コピー 2024-03-15 (3))", Kind::kConflictCopy},
    {L"tavedata (競合コピー 2018-09-15)", Kind::kConflictCopy},
    // OneDrive: the version it could not merge, named after this PC.
    {L"tavedata-DESKTOP-7QK2M4N", Kind::kConflictCopy},
    {L"tavedata-desktop-7qk2m4n", Kind::kConflictCopy},
    {L"tavedata-DESKTOP-7QK2M4N-1", Kind::kConflictCopy},
    {L"tavedata-DESKTOP-7QK2M4N-12", Kind::kConflictCopy},
    // Google Drive: a second file of the same name, numbered.
    {L"tavedata (1)", Kind::kConflictCopy},
    {L"tavedata (27)", Kind::kConflictCopy},
};

// Checks each name's kind; a failure names the case by its place in the table.
void ExpectKinds(std::span<const NameCase> cases) {
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_STREQ(KindName(ClassifyFolderEntry(cases[i].name, kDataFile, kThisPc)),
                 KindName(cases[i].kind))
        << "case " << i;
  }
}

TEST(ClassifyFolderEntry, RecognisesEveryConflictCopyFormat) { ExpectKinds(kConflictCopies); }

TEST(ClassifyFolderEntry, TellsTheDataFileAndTemporariesFromTheirNearMisses) {
  const NameCase cases[] = {
      {L"tavedata", Kind::kDataFile},
      {L"TaveData", Kind::kDataFile},
      {L"TAVEDATA", Kind::kDataFile},
      // This program's own: the save's temporary and the backup (the user's to keep).
      {L"tavedata.4242.tmp", Kind::kTemporary},
      {L"tavedata.4294967295.tmp", Kind::kTemporary},
      {L"TAVEDATA.7.TMP", Kind::kTemporary},
      {L"tavedata..tmp", Kind::kOther},
      {L"tavedata.12a4.tmp", Kind::kOther},
      {L"tavedata.12345678901.tmp", Kind::kOther},
      {L"tavedata.tmp", Kind::kOther},
      {L"tavedata.bak", Kind::kOther},
      // Syncthing pulling the data file, a conflict copy or a copy set aside.
      {L".syncthing.tavedata.tmp", Kind::kTemporary},
      {L"~syncthing~tavedata.tmp", Kind::kTemporary},
      {L"~SYNCTHING~TAVEDATA.TMP", Kind::kTemporary},
      {L"~syncthing~tavedata.sync-conflict-20240315-093012-D4LGQYW.tmp", Kind::kTemporary},
      {L".syncthing.tavedata (Taro's conflicted copy 2024-03-15).tmp", Kind::kTemporary},
      {L"~syncthing~tavedata-DESKTOP-7QK2M4N.取り込み済み.tmp", Kind::kTemporary},
      {L".syncthing.tavedata.bak.tmp", Kind::kOther},
      {L".syncthing.notes.txt.tmp", Kind::kOther},
      {L"~syncthing~tavedata", Kind::kOther},
      {L".syncthing.~syncthing~tavedata.tmp.tmp", Kind::kOther},
      // Editors: vim, Emacs, Office, LibreOffice.
      {L".tavedata.swp", Kind::kTemporary},
      {L".tavedata.swo", Kind::kTemporary},
      {L".tavedata.swa", Kind::kTemporary},
      {L".TAVEDATA.SWP", Kind::kTemporary},
      {L"tavedata~", Kind::kTemporary},
      {L"#tavedata#", Kind::kTemporary},
      {L".#tavedata", Kind::kTemporary},
      {L"~$tavedata", Kind::kTemporary},
      {L".~lock.tavedata#", Kind::kTemporary},
      {L".tavedata.swq", Kind::kOther},
      {L".tavedata.swpx", Kind::kOther},
      {L"tavedata.swp", Kind::kOther},
      {L"tavedata~~", Kind::kOther},
      {L"#tavedata", Kind::kOther},
      {L"~$tavedata2", Kind::kOther},
      {L".~lock.tavedata", Kind::kOther},
      // Names that only look like ours.
      {L"tavedata2", Kind::kOther},
      {L"xtavedata", Kind::kOther},
      {L"tavedat", Kind::kOther},
      {L"tavedata ", Kind::kOther},
      {L"tavedata.txt", Kind::kOther},
      {L"tavedata - コピー", Kind::kOther},
      {L"ｔａｖｅｄａｔａ", Kind::kOther},
  };
  ExpectKinds(cases);
}

TEST(ClassifyFolderEntry, RefusesNamesThatOnlyLookLikeConflictCopies) {
  const wchar_t* const names[] = {
      // Syncthing: another file's copy, a copy of a name with an extension, wrong shapes.
      L"xtavedata.sync-conflict-20240315-093012-D4LGQYW",
      L"notes.sync-conflict-20240315-093012-D4LGQYW",
      L"tavedata.bak.sync-conflict-20240315-093012-D4LGQYW",
      L"tavedata.sync-conflict-20240315-093012-D4LGQYW.bak",
      L"tavedata.sync-conflict-2024315-093012-D4LGQYW",
      L"tavedata.sync-conflict-20241315-093012-D4LGQYW",
      L"tavedata.sync-conflict-20240300-093012-D4LGQYW",
      L"tavedata.sync-conflict-20240315-243012-D4LGQYW",
      L"tavedata.sync-conflict-20240315-096012-D4LGQYW",
      L"tavedata.sync-conflict-2024-03-15-093012-D4LGQYW",
      L"tavedata.sync-conflict-20240315093012-D4LGQYW",
      L"tavedata.sync-conflict-20240315-093012-D4LGQY",
      L"tavedata.sync-conflict-20240315-093012-D4LGQYWX",
      L"tavedata.sync-conflict-20240315-093012-D4LGQY1",
      L"tavedata.sync-conflict-20240315-093012",
      L"tavedata.sync-conflict-",
      L"tavedata-sync-conflict-20240315-093012-D4LGQYW",
      // Dropbox: another file's copy, the backup's copy, no date, wrong dates, broken parentheses.
      L"notes (Taro's conflicted copy 2024-03-15)",
      L"tavedata (Taro's conflicted copy 2024-03-15).bak",
      L"tavedata (Taro's conflicted copy)",
      L"tavedata (Taro's conflicted copy 2024-3-15)",
      L"tavedata (Taro's conflicted copy 2024-13-15)",
      L"tavedata (Taro's conflicted copy 20240315)",
      L"tavedata (Taro's conflicted copy 2024-03-15",
      L"tavedata(Taro's conflicted copy 2024-03-15)",
      L"tavedata (Taro conflicted copy 2024-03-15)",
      L"tavedata ('s conflicted copy 2024-03-15)",
      L"tavedata (の競合コピー 2024-03-15)",
      L"tavedata (Taro's conflicted copy 2024-03-15 (0))",
      L"tavedata (Taro's conflicted copy 2024-03-15) (x)",
      L"tavedata (Taro's copy 2024-03-15)",
      // Google Drive: not a copy number.
      L"tavedata (0)",
      L"tavedata (01)",
      L"tavedata ()",
      L"tavedata (1",
      L"tavedata (12345)",
      L"tavedata (old)",
      L"tavedata(1)",
      // OneDrive: not this PC's name.
      L"tavedata-old",
      L"tavedata-DESKTOP-7QK2M4",
      L"tavedata-DESKTOP-7QK2M4N2",
      L"tavedata-DESKTOP-7QK2M4N-",
      L"tavedata-DESKTOP-7QK2M4N-x",
      L"tavedata-DESKTOP-7QK2M4N-01",
      L"tavedata-",
      L"tavedataDESKTOP-7QK2M4N",
  };
  for (size_t i = 0; i < std::size(names); ++i) {
    EXPECT_STREQ(KindName(ClassifyFolderEntry(names[i], kDataFile, kThisPc)),
                 KindName(Kind::kOther))
        << "case " << i;
  }
}

TEST(ClassifyFolderEntry, OneDriveCopiesAreClaimedOnlyByThePcTheyAreNamedAfter) {
  // The same folder seen from the PC that made the copy, from the other PC, and from a PC whose
  // name is unknown: only the first takes it in, so the two PCs never both merge it.
  EXPECT_EQ(ClassifyFolderEntry(L"tavedata-LAPTOP-K3J8", kDataFile, L"LAPTOP-K3J8"),
            Kind::kConflictCopy);
  EXPECT_EQ(ClassifyFolderEntry(L"tavedata-LAPTOP-K3J8", kDataFile, L"DESKTOP-7QK2M4N"),
            Kind::kOther);
  EXPECT_EQ(ClassifyFolderEntry(L"tavedata-LAPTOP-K3J8", kDataFile, L""), Kind::kOther);
  // A user who names a file after the PC gets what the rule says; "-old" stays the user's.
  EXPECT_EQ(ClassifyFolderEntry(L"tavedata-old", kDataFile, L"OLD"), Kind::kConflictCopy);
  EXPECT_EQ(ClassifyFolderEntry(L"tavedata-old", kDataFile, L"OLDPC"), Kind::kOther);
}

TEST(ClassifyFolderEntry, NamesAreTakenAgainstTheDataFileTheyAreGiven) {
  EXPECT_EQ(ClassifyFolderEntry(L"clips.sync-conflict-20240315-093012-D4LGQYW", L"clips", kThisPc),
            Kind::kConflictCopy);
  EXPECT_EQ(
      ClassifyFolderEntry(L"tavedata.sync-conflict-20240315-093012-D4LGQYW", L"clips", kThisPc),
      Kind::kOther);
  EXPECT_EQ(ClassifyFolderEntry(L"tavedata", L"clips", kThisPc), Kind::kOther);
  EXPECT_EQ(ClassifyFolderEntry(L" (1)", L"", kThisPc), Kind::kOther);
}

TEST(AsideName, AConflictCopySetAsideIsNeverTakenForANewOne) {
  for (size_t i = 0; i < std::size(kConflictCopies); ++i) {
    const std::wstring copy = kConflictCopies[i].name;
    const std::wstring aside = AsideName(copy);
    EXPECT_EQ(aside.substr(0, copy.size()), copy);
    EXPECT_STREQ(KindName(ClassifyFolderEntry(aside, kDataFile, kThisPc)),
                 KindName(Kind::kMergedAside))
        << "case " << i;
    // A number put before the suffix, when that name is taken, keeps it set aside: the keeper
    // writes "-2", "-3" and so on there.
    for (const wchar_t* number : {L"-2", L"-999"}) {
      const std::wstring numbered = copy + number + std::wstring(kMergedAsideSuffix);
      EXPECT_STREQ(KindName(ClassifyFolderEntry(numbered, kDataFile, kThisPc)),
                   KindName(Kind::kMergedAside))
          << "case " << i << ", " << testing::PrintToString(numbered);
    }
  }
  // The suffix alone does not make another file's copy ours.
  EXPECT_EQ(ClassifyFolderEntry(AsideName(L"notes (1)"), kDataFile, kThisPc), Kind::kOther);
  // A copy set aside and then copied by an engine again is a new copy of that name, not ours.
  EXPECT_EQ(ClassifyFolderEntry(AsideName(L"tavedata (1)") + L" (1)", kDataFile, kThisPc),
            Kind::kOther);
}

}  // namespace
}  // namespace nuberika
