// The edit dialog on its own: what it hands back for each way of leaving it, how it is reused or
// made anew, how its text box follows its size, and what it looks like.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/win/main_window_fixture.h"
#include "tests/win/modal_script.h"
#include "core/clip_fields.h"
#include "ui/clip_fill.h"
#include "ui/edit_dialog.h"
#include "ui/settings_file.h"

namespace nuberika::wintest {
namespace {

using Step = ModalScript::Step;

int Px(int twips, UINT dpi) { return ::MulDiv(twips, static_cast<int>(dpi), 1440); }

SIZE SizeOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

SIZE ClientSizeOf(HWND window) {
  RECT rect{};
  ::GetClientRect(window, &rect);
  return {rect.right, rect.bottom};
}

// Sends a key through the dialog thread's queue, as the keyboard would: down, then up.
void PostKey(HWND target, WORD virtualKey) {
  const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
  ::PostMessageW(target, WM_KEYDOWN, virtualKey, scan | 1);
  ::PostMessageW(target, WM_KEYUP, virtualKey, scan | 1 | (3LL << 30));
}

HWND FocusOfThread(DWORD threadId) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  return ::GetGUIThreadInfo(threadId, &info) ? info.hwndFocus : nullptr;
}

// The dialog opened by a test, with the caller being a real main window.
class EditDialogTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Open();
  }

  // Shows the dialog modally with the text shown while the steps play; the steps start once the
  // dialog is up. result holds what the dialog gave back.
  void OpenWith(const std::wstring& shown, std::vector<Step> steps) {
    steps.insert(steps.begin(), [this] {
      up = VisibleEditDialog();
      if (!up) return false;
      textBox = ::GetDlgItem(up, EditDialog::kTextBoxId);
      return true;
    });
    ModalScript script(std::move(steps));
    result = dialog.ShowModal(window->hwnd(), shown);
    const std::string failure = script.Finish();
    EXPECT_EQ(failure, "");
  }

  Step ShowsText(const std::wstring& text) {
    return [this, text] { return TextOf(textBox) == text; };
  }
  Step Types(const std::wstring& text) {
    return [this, text] {
      SetTextOf(textBox, text);
      return TextOf(textBox) == text;
    };
  }
  Step Presses(int id) {
    return [this, id] {
      PressDialogButton(up, id);
      return true;
    };
  }

  EditDialog dialog;
  std::optional<std::wstring> result;
  HWND up = nullptr;       // the dialog window while it is up
  HWND textBox = nullptr;  // its text box
};

TEST_F(EditDialogTest, EachWayOfLeavingGivesItsResult) {
  enum Leave { kOk, kCancel, kCloseBox };
  const struct {
    const char* name;
    std::wstring shown;
    std::vector<std::wstring> typed;  // the text box's text set in turn; "" stands for クリア
    Leave leave;
    std::optional<std::wstring> result;  // nothing: no result
  } cases[] = {
      {"OK with the shown text", L"shown text", {}, kOk, L"shown text"},
      {"OK with typed lines", L"", {L"一行目\r\n二行目\r\n"}, kOk, L"一行目\r\n二行目\r\n"},
      {"クリア then OK", L"abc", {L""}, kOk, L""},
      {"typing, クリア, typing, OK", L"abc", {L"x", L"", L"y"}, kOk, L"y"},
      {"blanks only", L"", {L"  　 "}, kOk, L"  　 "},
      {"a line break only", L"", {L"\r\n"}, kOk, L"\r\n"},
      {"中止 after typing", L"abc", {L"typed"}, kCancel, std::nullopt},
      {"close box after typing", L"abc", {L"typed"}, kCloseBox, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Step> steps{ShowsText(c.shown)};
    for (const auto& text : c.typed) {
      if (text.empty()) {
        // クリア empties the box and the dialog stays up.
        steps.push_back(Presses(EditDialog::kClearButtonId));
        steps.push_back([this] { return TextOf(textBox).empty() && ::IsWindowVisible(up); });
      } else {
        steps.push_back(Types(text));
      }
    }
    if (c.leave == kCloseBox) {
      steps.push_back([this] {
        PressCloseBox(up);
        return true;
      });
    } else {
      steps.push_back(
          Presses(c.leave == kOk ? EditDialog::kOkButtonId : EditDialog::kCancelButtonId));
    }
    OpenWith(c.shown, std::move(steps));
    EXPECT_EQ(result, c.result);
    EXPECT_TRUE(::IsWindowEnabled(window->hwnd())) << "the caller takes input again";
    if (c.leave == kCloseBox) {
      EXPECT_EQ(dialog.hwnd(), nullptr) << "the close box destroys the dialog";
    } else {
      ASSERT_NE(dialog.hwnd(), nullptr) << "OK and 中止 keep the dialog";
      EXPECT_FALSE(::IsWindowVisible(dialog.hwnd()));
    }
  }
}

TEST_F(EditDialogTest, HiddenDialogIsReusedInItsPlaceWithTheCallersNewText) {
  const RECT moved{40, 50, 40 + 430, 50 + 310};
  OpenWith(L"first", {ShowsText(L"first"),
                      [&] {
                        ::SetWindowPos(up, nullptr, moved.left, moved.top, moved.right - moved.left,
                                       moved.bottom - moved.top, SWP_NOZORDER | SWP_NOACTIVATE);
                        return true;
                      },
                      Types(L"typed and confirmed"), Presses(EditDialog::kOkButtonId)});
  ASSERT_EQ(result, L"typed and confirmed");
  const HWND first = dialog.hwnd();
  ASSERT_NE(first, nullptr);

  RECT reopened{};
  std::wstring shownAtReopening;
  OpenWith(L"second", {[&] {
                         ::GetWindowRect(up, &reopened);
                         shownAtReopening = TextOf(textBox);
                         return true;
                       },
                       Presses(EditDialog::kCancelButtonId)});
  EXPECT_EQ(dialog.hwnd(), first) << "the hidden dialog is reused";
  EXPECT_EQ(shownAtReopening, L"second") << "the dialog shows the caller's text, not the old one";
  EXPECT_EQ(reopened.left, moved.left);
  EXPECT_EQ(reopened.top, moved.top);
  EXPECT_EQ(reopened.right, moved.right);
  EXPECT_EQ(reopened.bottom, moved.bottom);
}

// The text box's size where its top left corner is: what the layout rule gives for the outer size,
// limited to the client area above the preview line, which takes the client area's last
// kPreviewHeight twips.
SIZE WithinClient(SIZE rule, SIZE client, int top, UINT dpi) {
  const int preview = Px(EditDialog::kPreviewHeight, dpi);
  return {std::min(rule.cx, client.cx),
          std::min(rule.cy, std::max<LONG>(client.cy - preview - top, 0))};
}

TEST_F(EditDialogTest, CloseBoxMakesTheNextOpeningDesignSized) {
  const UINT dpi = ::GetDpiForWindow(window->hwnd());
  const SIZE designClient{Px(EditDialog::kDesignClientWidth, dpi),
                          Px(EditDialog::kDesignClientHeight, dpi)};
  // At the design size the rule's text box is 60 twips wider than the client area.
  const SIZE designTextBox =
      WithinClient({Px(5400, dpi), Px(3615, dpi)}, designClient, Px(360, dpi), dpi);
  SIZE client{}, textBoxSize{};
  auto measure = [&] {
    client = ClientSizeOf(up);
    textBoxSize = SizeOf(textBox);
    return true;
  };
  OpenWith(L"", {measure,
                 [&] {
                   ::SetWindowPos(up, nullptr, 0, 0, 600, 420,
                                  SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                   return SizeOf(up).cx == 600;
                 },
                 [&] {
                   PressCloseBox(up);
                   return true;
                 }});
  EXPECT_EQ(client.cx, designClient.cx);
  EXPECT_EQ(client.cy, designClient.cy);
  EXPECT_EQ(textBoxSize.cx, designTextBox.cx) << "at design size the text box has its design size";
  EXPECT_EQ(textBoxSize.cy, designTextBox.cy);
  ASSERT_EQ(dialog.hwnd(), nullptr);

  OpenWith(L"", {measure, Presses(EditDialog::kCancelButtonId)});
  EXPECT_EQ(client.cx, designClient.cx) << "a dialog made anew has the design size";
  EXPECT_EQ(client.cy, designClient.cy);
  EXPECT_EQ(textBoxSize.cx, designTextBox.cx);
  EXPECT_EQ(textBoxSize.cy, designTextBox.cy);
}

// The text box follows the outer size by the layout rule, limited to the client area, so that its
// scroll bar and last line are never behind the frame (the layout tests also run with Windows
// 10/11 frame metrics).
TEST_F(EditDialogTest, TextBoxFollowsTheOuterSizeWithinTheClientArea) {
  ASSERT_EQ(::GetDpiForWindow(window->hwnd()), 96u) << "the sizes below are for 96 DPI";
  // Outer size in pixels (15 twips each); the rule's text box is 4 pixels narrower and 50 lower.
  // Below 50 pixels (750 twips) of outer height the rule keeps the text box's last size.
  const struct {
    int outerWidth, outerHeight, ruleWidth, ruleHeight;
  } cases[] = {
      {500, 300, 496, 250}, {300, 51, 296, 1}, {320, 50, 316, 0},  // exactly 750 twips high
      {260, 49, 316, 0},                                           // too low: the last size
      {640, 480, 636, 430},
  };
  struct Seen {
    SIZE outer, client, box;
    RECT preview;
  };
  std::vector<Seen> seen;
  std::vector<Step> steps;
  for (const auto& c : cases) {
    steps.push_back([&, c] {
      ::SetWindowPos(up, nullptr, 0, 0, c.outerWidth, c.outerHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      RECT preview{};
      ::GetWindowRect(::GetDlgItem(up, EditDialog::kPreviewId), &preview);
      ::MapWindowPoints(nullptr, up, reinterpret_cast<POINT*>(&preview), 2);
      seen.push_back({SizeOf(up), ClientSizeOf(up), SizeOf(textBox), preview});
      return true;
    });
  }
  steps.push_back(Presses(EditDialog::kCancelButtonId));
  OpenWith(L"", std::move(steps));
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < seen.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(testing::Message() << c.outerWidth << " x " << c.outerHeight);
    ASSERT_EQ(seen[i].outer.cx, c.outerWidth) << "the window did not take that size";
    ASSERT_EQ(seen[i].outer.cy, c.outerHeight) << "the window did not take that size";
    const SIZE want = WithinClient({c.ruleWidth, c.ruleHeight}, seen[i].client, 24, 96);
    EXPECT_EQ(seen[i].box.cx, want.cx);
    EXPECT_EQ(seen[i].box.cy, want.cy);
    EXPECT_LE(seen[i].box.cx, seen[i].client.cx) << "past the right edge";
    EXPECT_LE(24 + seen[i].box.cy, std::max<LONG>(seen[i].client.cy, 24)) << "past the bottom";
    // The preview line stands on the client area's bottom, below the text box.
    const RECT& preview = seen[i].preview;
    if (seen[i].client.cy >= 24 + 20) {
      EXPECT_EQ(preview.bottom, seen[i].client.cy);
      EXPECT_EQ(preview.bottom - preview.top, 20);
      EXPECT_GE(preview.top, 24 + seen[i].box.cy) << "over the text box";
    }
  }
}

TEST_F(EditDialogTest, OpensUnownedWithItsControlsAndHoldsTheCallerMeanwhile) {
  const UINT dpi = ::GetDpiForWindow(window->hwnd());
  const struct {
    int id;
    const wchar_t* className;
    const wchar_t* caption;  // null: not checked
    RECT twips;
  } controls[] = {
      {EditDialog::kOkButtonId, L"Button", L"ＯＫ", {120, 0, 120 + 1095, 375}},
      {EditDialog::kClearButtonId, L"Button", L"クリア", {1200, 0, 1200 + 1095, 375}},
      {EditDialog::kCancelButtonId, L"Button", L"中止", {2280, 0, 2280 + 975, 375}},
      {EditDialog::kFieldsButtonId, L"Button", L"差し込み▼", {3840, 0, 3840 + 1380, 375}},
      {EditDialog::kTextBoxId, L"Edit", nullptr, {0, 360, 5400, 360 + 3615}},
  };
  std::wstring title;
  HWND owner = reinterpret_cast<HWND>(1);
  LONG_PTR style = 0, textBoxStyle = 0;
  bool callerEnabled = true;
  HWND focus = nullptr;
  SIZE client{};
  std::vector<std::pair<RECT, std::wstring>> placed;
  std::vector<LOGFONTW> fonts;
  const DWORD uiThread = ::GetCurrentThreadId();
  OpenWith(L"", {[&] {
                   title = TextOf(up);
                   owner = ::GetWindow(up, GW_OWNER);
                   style = ::GetWindowLongPtrW(up, GWL_STYLE);
                   textBoxStyle = ::GetWindowLongPtrW(textBox, GWL_STYLE);
                   callerEnabled = ::IsWindowEnabled(window->hwnd()) != FALSE;
                   focus = FocusOfThread(uiThread);
                   client = ClientSizeOf(up);
                   for (const auto& control : controls) {
                     HWND child = ::GetDlgItem(up, control.id);
                     RECT rect{};
                     ::GetWindowRect(child, &rect);
                     ::MapWindowPoints(nullptr, up, reinterpret_cast<POINT*>(&rect), 2);
                     wchar_t className[32] = {};
                     ::GetClassNameW(child, className, 32);
                     placed.emplace_back(rect, std::wstring(className) + L":" + TextOf(child));
                     DWORD_PTR font = 0;
                     ::SendMessageTimeoutW(child, WM_GETFONT, 0, 0, SMTO_BLOCK, 2000, &font);
                     LOGFONTW logFont{};
                     ::GetObjectW(reinterpret_cast<HFONT>(font), sizeof(logFont), &logFont);
                     fonts.push_back(logFont);
                   }
                   return true;
                 },
                 Presses(EditDialog::kCancelButtonId)});
  EXPECT_EQ(title, L"編集・追加");
  EXPECT_EQ(owner, nullptr) << "the dialog has no owner window";
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW)
      << "sizable, with the system menu and the minimize, maximize and close boxes";
  EXPECT_FALSE(callerEnabled) << "the caller takes no input while the dialog is up";
  EXPECT_EQ(focus, textBox) << "the text box holds the focus at the first opening";
  EXPECT_TRUE(textBoxStyle & ES_MULTILINE);
  EXPECT_TRUE(textBoxStyle & WS_VSCROLL);
  EXPECT_FALSE(textBoxStyle & WS_HSCROLL) << "no horizontal scroll bar";
  EXPECT_FALSE(textBoxStyle & ES_AUTOHSCROLL) << "lines wrap";
  ASSERT_EQ(placed.size(), std::size(controls));
  for (size_t i = 0; i < placed.size(); ++i) {
    const auto& control = controls[i];
    SCOPED_TRACE(testing::Message() << "control " << control.id);
    const RECT& rect = placed[i].first;
    EXPECT_EQ(rect.left, Px(control.twips.left, dpi));
    EXPECT_EQ(rect.top, Px(control.twips.top, dpi));
    SIZE size{Px(control.twips.right - control.twips.left, dpi),
              Px(control.twips.bottom - control.twips.top, dpi)};
    // The text box's design size reaches past the client area: it is limited to it.
    if (control.id == EditDialog::kTextBoxId) size = WithinClient(size, client, rect.top, dpi);
    EXPECT_EQ(rect.right - rect.left, size.cx);
    EXPECT_EQ(rect.bottom - rect.top, size.cy);
    const std::wstring expected =
        std::wstring(control.className) + L":" + (control.caption ? control.caption : L"");
    EXPECT_EQ(placed[i].second, expected);
    EXPECT_STREQ(fonts[i].lfFaceName, L"ＭＳ ゴシック");
    EXPECT_EQ(fonts[i].lfHeight, -::MulDiv(9, static_cast<int>(dpi), 72));
    EXPECT_EQ(fonts[i].lfWeight, FW_NORMAL);
    EXPECT_EQ(fonts[i].lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_FALSE(fonts[i].lfItalic || fonts[i].lfUnderline || fonts[i].lfStrikeOut);
  }
  EXPECT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == window->hwnd(); }))
      << "the caller is active again once the dialog is gone";
}

TEST_F(EditDialogTest, EnterMakesANewLineEscapePressesNothingTabMovesOn) {
  const DWORD uiThread = ::GetCurrentThreadId();
  OpenWith(L"ab",
           {[&] {
              ::SendMessageTimeoutW(textBox, EM_SETSEL, 2, 2, SMTO_BLOCK, 2000, nullptr);
              PostKey(textBox, VK_RETURN);
              return true;
            },
            ShowsText(L"ab\r\n"),
            [&] {
              // A letter after Escape shows when Escape has been handled.
              PostKey(textBox, VK_ESCAPE);
              PostKey(textBox, 'X');
              return true;
            },
            [&] { return TextOf(textBox) == L"ab\r\nx" && ::IsWindowVisible(up); },
            [&] {
              PostKey(textBox, VK_TAB);
              return true;
            },
            [&] { return FocusOfThread(uiThread) == ::GetDlgItem(up, EditDialog::kOkButtonId); },
            Presses(EditDialog::kOkButtonId)});
  EXPECT_EQ(result, L"ab\r\nx");
}

// Today as a letter writes it in 和暦, worked out here from the clock and the two latest eras.
std::wstring TodayInEra() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  const bool reiwa = now.wYear > 2019 || (now.wYear == 2019 && now.wMonth >= 5);
  const int year = now.wYear - (reiwa ? 2019 : 1989) + 1;
  return std::wstring(reiwa ? L"令和" : L"平成") + (year == 1 ? L"元" : std::to_wstring(year)) +
         L"年" + std::to_wstring(now.wMonth) + L"月" + std::to_wstring(now.wDay) + L"日";
}

std::wstring MenuItemText(HMENU menu, int position) {
  wchar_t text[256] = {};
  ::GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
  return text;
}

// 差し込み lists every field with today's value and puts the chosen one at the caret; the line
// under the text box shows what the text gives now, says so while 差し込みを使う is off, and is
// empty for a text without fields.
TEST_F(EditDialogTest, FieldMenuInsertsAtTheCaretAndThePreviewShowsWhatTheTextGives) {
  const std::filesystem::path settingsPath =
      std::filesystem::temp_directory_path() /
      (L"nuberika-fields-" + std::to_wstring(::GetCurrentProcessId()) + L".ini");
  const SettingsFile settings(settingsPath.wstring());
  ClipFill fill(settings);
  dialog.UseClipFill(fill);
  std::vector<std::wstring> items;
  std::wstring previewBefore, previewAfter, previewOff, previewPlain, eraItem;
  const auto preview = [&] { return TextOf(::GetDlgItem(up, EditDialog::kPreviewId)); };
  OpenWith(L"日報 まで",
           {[&] {
              previewBefore = preview();
              // The caret between "日報 " and "まで".
              ::SendMessageW(textBox, EM_SETSEL, 3, 3);
              dialog.ShowFieldMenu([&](HMENU menu) -> UINT {
                for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
                  items.push_back(MenuItemText(menu, i));
                  if (items.back().rfind(L"{和暦}\t", 0) == 0) {
                    eraItem = items.back();
                    return ::GetMenuItemID(menu, i);
                  }
                }
                return 0;
              });
              return true;
            },
            ShowsText(L"日報 {和暦}まで"),
            [&] {
              previewAfter = preview();
              fill.ApplySaved(window->hwnd(), false);
              ::SetWindowTextW(textBox, L"{日付}");
              ::SendMessageW(up, WM_COMMAND, MAKEWPARAM(EditDialog::kTextBoxId, EN_CHANGE),
                             reinterpret_cast<LPARAM>(textBox));
              previewOff = preview();
              fill.ApplySaved(window->hwnd(), true);
              ::SetWindowTextW(textBox, L"{名前} {{x}}");
              ::SendMessageW(up, WM_COMMAND, MAKEWPARAM(EditDialog::kTextBoxId, EN_CHANGE),
                             reinterpret_cast<LPARAM>(textBox));
              previewPlain = preview();
              return true;
            },
            Presses(EditDialog::kCancelButtonId)});
  std::filesystem::remove(settingsPath);
  EXPECT_EQ(previewBefore, L"") << "a text without fields";
  EXPECT_EQ(eraItem, L"{和暦}\t" + TodayInEra());
  EXPECT_EQ(previewAfter, L"今日の結果: 日報 " + TodayInEra() + L"まで");
  EXPECT_NE(previewOff.find(L"書いたとおり"), std::wstring::npos)
      << testing::PrintToString(previewOff);
  EXPECT_EQ(previewPlain, L"");
  // Every field is offered, each with its example after a tab.
  const std::vector<std::wstring> fields = OfferedFields();
  ASSERT_GE(items.size(), 4u);
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].substr(0, fields[i].size() + 1), fields[i] + L"\t");
    EXPECT_GT(items[i].size(), fields[i].size() + 1) << "no example";
  }
}

}  // namespace
}  // namespace nuberika::wintest
