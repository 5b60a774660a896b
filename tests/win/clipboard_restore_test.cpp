// The clipboard as the user had it after a paste: every kept format comes back byte for byte,
// the paste's own text carries the marks that keep it out of the clipboard history, and a copy the
// user makes while the restore waits is never overwritten.
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/clipboard_contents.h"
#include "platform/unique_handle.h"
#include "tests/win/main_window_fixture.h"
#include "ui/clipboard_restore.h"

namespace nuberika::wintest {
namespace {

using Bytes = std::vector<char>;

// A window of the test's own for the clipboard's owner; its WM_TIMER goes to `onTimer`, as the
// main window hands the restore's timer on.
LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* onTimer =
      reinterpret_cast<std::function<void(WPARAM)>*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_TIMER && onTimer && *onTimer) {
    (*onTimer)(wParam);
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

UniqueWindow MakeOwner(std::function<void(WPARAM)>* onTimer = nullptr) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = OwnerProc;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"NuberikaClipboardRestoreTestOwner";
  ::RegisterClassW(&windowClass);
  UniqueWindow window(::CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0,
                                        HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr));
  ::SetWindowLongPtrW(window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(onTimer));
  return window;
}

UINT Registered(const wchar_t* name) { return ::RegisterClipboardFormatW(name); }

// What a user's copy in another program leaves: text, HTML, a small image and a file list.
struct UsersCopy {
  UINT format;
  Bytes bytes;
};

std::vector<UsersCopy> UsersCopyFormats() {
  const std::wstring text = L"ユーザーの文\r\n二行目";
  Bytes unicode(reinterpret_cast<const char*>(text.c_str()),
                reinterpret_cast<const char*>(text.c_str() + text.size() + 1));
  const std::string html = "Version:0.9\r\nStartHTML:0\r\n<b>太字</b>";
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = 2;
  header.biHeight = 2;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  Bytes dib(sizeof(header) + 16);
  std::memcpy(dib.data(), &header, sizeof(header));
  for (size_t i = sizeof(header); i < dib.size(); ++i) dib[i] = static_cast<char>(i * 7);
  const std::wstring file = L"C:\\users\\メモ.txt";
  DROPFILES drop{};
  drop.pFiles = sizeof(drop);
  drop.fWide = TRUE;
  Bytes files(sizeof(drop) + (file.size() + 2) * sizeof(wchar_t), 0);
  std::memcpy(files.data(), &drop, sizeof(drop));
  std::memcpy(files.data() + sizeof(drop), file.c_str(), file.size() * sizeof(wchar_t));
  return {{CF_UNICODETEXT, unicode},
          {Registered(L"HTML Format"), Bytes(html.begin(), html.end() + 1)},
          {CF_DIB, dib},
          {CF_HDROP, files}};
}

void PutOnClipboard(const std::vector<UsersCopy>& formats) {
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  for (const UsersCopy& format : formats) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, format.bytes.size());
    std::memcpy(::GlobalLock(block), format.bytes.data(), format.bytes.size());
    ::GlobalUnlock(block);
    ::SetClipboardData(format.format, block);
  }
  ::CloseClipboard();
}

// The format's bytes as the clipboard gives them (a block may be rounded up in size).
Bytes BytesOn(UINT format, size_t size) {
  Bytes bytes;
  if (!::OpenClipboard(nullptr)) return bytes;
  if (HANDLE data = ::GetClipboardData(format)) {
    if (const auto* memory = static_cast<const char*>(::GlobalLock(data))) {
      bytes.assign(memory, memory + std::min<size_t>(size, ::GlobalSize(data)));
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return bytes;
}

void ExpectUsersCopyOnClipboard(const std::vector<UsersCopy>& formats) {
  for (const UsersCopy& format : formats) {
    EXPECT_EQ(BytesOn(format.format, format.bytes.size()), format.bytes)
        << "format " << format.format << " did not come back as it was";
  }
}

TEST(ClipboardContents, EveryKeptFormatComesBackAsItWas) {
  const UniqueWindow owner = MakeOwner();
  const std::vector<UsersCopy> formats = UsersCopyFormats();
  PutOnClipboard(formats);
  const std::optional<ClipboardContents> before = ClipboardContents::Read(owner.get());
  ASSERT_TRUE(before.has_value());
  ASSERT_EQ(TryCopyTextToClipboard(owner.get(), L"クリップ"), ClipboardCopyResult::kCopied);
  EXPECT_FALSE(::IsClipboardFormatAvailable(CF_DIB));
  ASSERT_EQ(before->PutBack(owner.get()), ClipboardCopyResult::kCopied);
  ExpectUsersCopyOnClipboard(formats);
}

TEST(ClipboardContents, OnlyThePastesCopyCarriesTheMarksThatKeepItOutOfTheHistory) {
  const UniqueWindow owner = MakeOwner();
  const UINT marks[] = {Registered(L"ExcludeClipboardContentFromMonitorProcessing"),
                        Registered(L"CanIncludeInClipboardHistory"),
                        Registered(L"CanUploadToCloudClipboard")};
  ASSERT_EQ(TryCopyTextToClipboard(owner.get(), L"貼り付け用", ClipboardHistory::kKeepOut),
            ClipboardCopyResult::kCopied);
  const DWORD no = 0;
  const Bytes zero(reinterpret_cast<const char*>(&no), reinterpret_cast<const char*>(&no + 1));
  for (const UINT mark : marks) {
    EXPECT_TRUE(::IsClipboardFormatAvailable(mark)) << mark;
    EXPECT_EQ(BytesOn(mark, sizeof(DWORD)), zero) << mark;
  }
  ASSERT_EQ(TryCopyTextToClipboard(owner.get(), L"ふつうのコピー"), ClipboardCopyResult::kCopied);
  for (const UINT mark : marks) EXPECT_FALSE(::IsClipboardFormatAvailable(mark)) << mark;
}

TEST(ClipboardRestoreAfterPaste, TheUsersClipboardComesBackUnlessTheyCopiedMeanwhile) {
  ClipboardRestore* current = nullptr;
  std::function<void(WPARAM)> onTimer;
  const UniqueWindow owner = MakeOwner(&onTimer);
  onTimer = [&](WPARAM id) {
    if (current && id == ClipboardRestore::kTimerId) current->OnTimer(owner.get());
  };
  const std::vector<UsersCopy> formats = UsersCopyFormats();
  for (const bool copiesMeanwhile : {false, true}) {
    SCOPED_TRACE(copiesMeanwhile ? "the user copies during the wait" : "nothing copied");
    PutOnClipboard(formats);
    ClipboardRestore restore;
    current = &restore;
    restore.RememberBefore(owner.get());
    ASSERT_EQ(TryCopyTextToClipboard(owner.get(), L"クリップ", ClipboardHistory::kKeepOut),
              ClipboardCopyResult::kCopied);
    restore.PasteTextCopied();
    restore.PasteSent(owner.get());
    PumpMessages(ClipboardRestore::kDelay / 2);
    EXPECT_EQ(BytesOn(CF_UNICODETEXT, 100).size(), sizeof(L"クリップ"))
        << "the clipboard went back before the target had time to paste";
    if (copiesMeanwhile) PutOnClipboard({{CF_UNICODETEXT, Bytes{'n', 0, 'e', 0, 'w', 0, 0, 0}}});
    ASSERT_TRUE(PumpUntil([&] { return !restore.waiting(); },
                          ClipboardRestore::kDelay + ClipboardRestore::kPatience + 2000ms));
    if (copiesMeanwhile) {
      EXPECT_EQ(BytesOn(CF_UNICODETEXT, 8), (Bytes{'n', 0, 'e', 0, 'w', 0, 0, 0}))
          << "the user's own copy was overwritten";
      EXPECT_FALSE(::IsClipboardFormatAvailable(CF_DIB));
    } else {
      ExpectUsersCopyOnClipboard(formats);
    }
  }
}

}  // namespace
}  // namespace nuberika::wintest
