// A long, seeded run of random commands on a real main window, checked after every step against a
// model of what the list shows, what the table holds and what the data file keeps, restarts
// included. The run is repeatable: the seed is printed, and NUBERIKA_STRESS_SEED (and, for longer
// soaks, NUBERIKA_STRESS_STEPS) replay or vary it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/chosen_font.h"
#include "core/clip_file.h"
#include "core/clip_table.h"
#include "core/topmost.h"
#include "platform/font_dialog.h"
#include "platform/program_dir.h"
#include "tests/clip_file_bytes.h"
#include "tests/win/list_snapshot.h"
#include "tests/win/main_window_fixture.h"
#include "ui/edit_dialog.h"
#include "ui/messages.h"

namespace nuberika::wintest {
namespace {

using Texts = std::vector<std::wstring>;
using tests::ClipFileBytes;

constexpr uint64_t kDefaultSeed = 20240607;
// About 45 s under Wine on a quiet two-core machine; up to twice that when the machine is busy.
constexpr int kDefaultSteps = 2000;

uint64_t FromEnvironment(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  return std::strtoull(text, nullptr, 0);
}

// The engine's numbers are fixed by the standard, its distributions are not: bounds are drawn
// here, so that a seed gives the same run with any standard library.
class Random {
 public:
  explicit Random(uint64_t seed) : engine_(seed) {}
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(engine_() % n); }
  int32_t Between(int32_t low, int32_t high) {
    return low + static_cast<int32_t>(Below(static_cast<uint32_t>(high - low + 1)));
  }
  bool OneIn(uint32_t n) { return Below(n) == 0; }
  // An index chosen by weight; the weights must not all be 0.
  size_t Weighted(const std::vector<uint32_t>& weights) {
    uint32_t total = 0;
    for (uint32_t w : weights) total += w;
    uint32_t pick = Below(total);
    for (size_t i = 0; i < weights.size(); ++i) {
      if (pick < weights[i]) return i;
      pick -= weights[i];
    }
    return weights.size() - 1;
  }

 private:
  std::mt19937_64 engine_;
};

// Characters that code page 932 holds and gives back unchanged, so that no text makes the program
// warn about characters it cannot save. 表, ソ, 十, 能 and 予 end in the byte of a backslash.
constexpr std::wstring_view kJapanese =
    L"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
    L"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽゃゅょっ"
    L"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"
    L"ヴー漢字表示十能予申貼付文書日本語東京大阪、。「」『』・！？（）［］＆＃＠＋＝％";
constexpr std::wstring_view kHalfWidthKana =
    L"｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
constexpr std::wstring_view kBlanks = L" \x3000";

wchar_t PickFrom(Random& random, std::wstring_view pool) {
  return pool[random.Below(static_cast<uint32_t>(pool.size()))];
}

wchar_t Ascii(Random& random) { return static_cast<wchar_t>(random.Between(0x20, 0x7E)); }

// A character of a mixed text, or a line break (two characters).
void AppendMixed(Random& random, std::wstring& text) {
  switch (random.Weighted({40, 35, 5, 10, 6, 2})) {
    case 0:
      text += Ascii(random);
      break;
    case 1:
      text += PickFrom(random, kJapanese);
      break;
    case 2:
      text += PickFrom(random, kHalfWidthKana);
      break;
    case 3:
      text += PickFrom(random, kBlanks);
      break;
    case 4:
      text += L"\r\n";
      break;
    default:
      text += L'\t';
      break;
  }
}

// A text as a user might type or paste it: never empty, CR LF the only line break, often with
// double quotes at the ends of its lines. A text the data file cannot keep (a line ending with a
// quote before a line starting with one) is told of when taken and is not made here.
std::wstring RandomText(Random& random) {
  for (;;) {
    std::wstring text;
    switch (random.Weighted({20, 18, 24, 6, 4, 3, 6, 8, 8, 2})) {
      case 0:
        for (int n = random.Between(1, 40); n > 0; --n) text += Ascii(random);
        break;
      case 1:
        for (int n = random.Between(1, 30); n > 0; --n) text += PickFrom(random, kJapanese);
        break;
      case 2:
        for (int n = random.Between(1, 60); n > 0; --n) AppendMixed(random, text);
        break;
      case 3:
        for (int n = random.Between(1, 5); n > 0; --n) text += PickFrom(random, kBlanks);
        break;
      case 4:
        for (int n = random.Between(1, 3); n > 0; --n) text += L"\r\n";
        break;
      case 5:
        for (int n = random.Between(300, 1500); n > 0; --n) AppendMixed(random, text);
        break;
      case 6:
        for (int n = random.Between(1, 20); n > 0; --n) {
          text += random.OneIn(2) ? PickFrom(random, kHalfWidthKana) : Ascii(random);
        }
        break;
      case 7:
        for (int n = random.Between(1, 12); n > 0; --n) {
          text += PickFrom(random, L"\",\",x 表\r\n");
        }
        break;
      case 8:
        // Lines of markup and quoted words, each ending with a quote.
        for (int n = random.Between(1, 4); n > 0; --n) {
          if (!text.empty()) text += L"\r\n";
          if (random.OneIn(2)) {
            text += L"<a href=\"";
            text += Ascii(random);
            text += L"\">";
          } else {
            text += L"say \"";
            text += PickFrom(random, kJapanese);
            text += L'"';
          }
          if (random.OneIn(3)) {
            text += L"\r\n";
            text += Ascii(random);
          }
        }
        break;
      default:
        text = PickFrom(random, kJapanese);
        break;
    }
    // Quotes at line ends are kept; a quote, line breaks, quote is told and would split.
    if (!text.empty() && FindRecordEndLookalikes(text).empty()) return text;
  }
}

std::string Shorten(const std::wstring& text) {
  std::string shown = testing::PrintToString(text.substr(0, 40));
  if (text.size() > 40) shown += "... (" + std::to_string(text.size()) + " characters)";
  return shown;
}

// Two lists of texts compared with a short account of the first difference: the lists can be
// hundreds of long texts.
testing::AssertionResult SameTexts(const char* what, const Texts& expected, const Texts& actual) {
  const size_t common = std::min(expected.size(), actual.size());
  for (size_t i = 0; i < common; ++i) {
    if (expected[i] != actual[i]) {
      return testing::AssertionFailure()
             << what << " differ at " << i << ": expected " << Shorten(expected[i]) << ", found "
             << Shorten(actual[i]);
    }
  }
  if (expected.size() != actual.size()) {
    return testing::AssertionFailure()
           << what << ": expected " << expected.size() << ", found " << actual.size()
           << (expected.size() > actual.size() ? "; first missing " + Shorten(expected[common])
                                               : "; first extra " + Shorten(actual[common]));
  }
  return testing::AssertionSuccess();
}

// The list box's rows, read with two messages a row: the checks read every row after every step.
Texts RowsOf(HWND list) {
  const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
  Texts rows;
  rows.reserve(static_cast<size_t>(std::max<LRESULT>(count, 0)));
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    std::wstring text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    const LRESULT copied = ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i),
                                          reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::max<LRESULT>(copied, 0)));
    rows.push_back(std::move(text));
  }
  return rows;
}

using Slots = std::array<std::wstring, kClipSlots>;

testing::AssertionResult SameSlots(const Slots& expected,
                                   const std::array<ClipText, kClipSlots>& actual) {
  for (size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] != actual[i]) {
      return testing::AssertionFailure()
             << "table slot " << i << ": expected " << Shorten(expected[i]) << ", found "
             << Shorten(actual[i].str());
    }
  }
  return testing::AssertionSuccess();
}

// What the program's written behaviour makes of each command: the rows of the list, every slot of
// the table (so that texts behind the first empty slot are followed too) and the data file, which
// only a close writes.
struct Model {
  Texts rows;
  Slots table;
  std::optional<Texts> file;  // nothing before the first close

  Texts Clips() const {
    return Texts(table.begin(), table.begin() + static_cast<ptrdiff_t>(FirstEmptySlot()));
  }
  bool InStep() const {
    const size_t clips = FirstEmptySlot();
    return rows.size() == clips && std::equal(rows.begin(), rows.end(), table.begin());
  }
  size_t FirstEmptySlot() const {
    return static_cast<size_t>(std::find(table.begin(), table.end(), std::wstring()) -
                               table.begin());
  }

  // Edit and drag copy the rows into the slots from 0 until the first empty row, at most all
  // slots, and write no end.
  void RebuildTable() {
    for (size_t i = 0; i < rows.size() && i < table.size() && !rows[i].empty(); ++i) {
      table[i] = rows[i];
    }
  }
  void LoadFile() {
    for (size_t i = 0; i < file->size(); ++i) table[i] = (*file)[i];
  }
  // Delete: the clips after k move down one slot; a k beyond the clips leaves the table alone.
  void DeleteAt(size_t k) {
    const size_t clips = FirstEmptySlot();
    for (size_t i = k; i < clips; ++i) table[i] = i + 1 < table.size() ? table[i + 1] : L"";
    rows.erase(rows.begin() + static_cast<ptrdiff_t>(k));
  }
  void ClearTable() {
    for (auto& slot : table) {
      if (slot.empty()) break;
      slot.clear();
    }
  }
};

// How the edit dialog is answered.
enum class Answer { kOk, kOkAsShown, kCancel, kClearThenOk, kEmptiedThenOk, kCloseBox };

const char* AnswerName(Answer answer) {
  switch (answer) {
    case Answer::kOk:
      return "OK";
    case Answer::kOkAsShown:
      return "OK as shown";
    case Answer::kCancel:
      return "中止";
    case Answer::kClearThenOk:
      return "クリア, OK";
    case Answer::kEmptiedThenOk:
      return "text emptied, OK";
    case Answer::kCloseBox:
      return "close box";
  }
  return "?";
}

// Answers the edit dialog and the program's message boxes on the test's own thread, from inside
// their modal loops, so that a step costs no polling: a hook sees each of them being activated as
// it comes up (the edit dialog's text box already holds what the command gave it, the message box
// its text) and posts the button presses that end it. A hook of window activation, not of
// messages: under Wine a message hook makes every message sent on the thread ask the server for
// it, and a step sends hundreds.
class ModalAnswerer {
 public:
  ModalAnswerer() = default;
  ModalAnswerer(const ModalAnswerer&) = delete;
  ModalAnswerer& operator=(const ModalAnswerer&) = delete;
  ~ModalAnswerer() {
    if (hook_) ::UnhookWindowsHookEx(hook_);
    active_ = nullptr;
  }

  bool Hook() {
    active_ = this;
    hook_ = ::SetWindowsHookExW(WH_CBT, HookProc, nullptr, ::GetCurrentThreadId());
    return hook_ != nullptr;
  }

  // The answer for the next edit dialog; one that comes without a plan is cancelled.
  void Plan(Answer answer, std::wstring text = {}) {
    planned_ = answer;
    text_ = std::move(text);
  }
  // What happened since the last call: the texts the edit dialogs showed and the messages.
  Texts TakeShown() { return std::exchange(shown_, {}); }
  Texts TakeMessages() { return std::exchange(messages_, {}); }

 private:
  static bool ClassIs(HWND window, const wchar_t* name) {
    wchar_t found[64] = {};
    ::GetClassNameW(window, found, 64);
    return std::wstring_view(found) == name;
  }

  static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && active_) active_->Activating(reinterpret_cast<HWND>(wParam));
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static void Press(HWND dialog, int id) {
    ::PostMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
  }

  void Activating(HWND window) {
    if (ClassIs(window, EditDialog::kClassName)) {
      AnswerEditDialog(window);
    } else if (ClassIs(window, L"#32770")) {
      wchar_t text[2048] = {};
      ::GetDlgItemTextW(window, 0xFFFF, text, 2048);
      messages_.push_back(text);
      ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(window, IDOK)));
    }
  }

  void AnswerEditDialog(HWND dialog) {
    HWND textBox = ::GetDlgItem(dialog, EditDialog::kTextBoxId);
    const int length = ::GetWindowTextLengthW(textBox);
    std::wstring shown(static_cast<size_t>(length) + 1, L'\0');
    shown.resize(static_cast<size_t>(::GetWindowTextW(textBox, shown.data(), length + 1)));
    shown_.push_back(shown);
    const Answer answer = planned_.value_or(Answer::kCancel);
    planned_.reset();
    switch (answer) {
      case Answer::kOk:
        ::SetWindowTextW(textBox, text_.c_str());
        Press(dialog, EditDialog::kOkButtonId);
        break;
      case Answer::kOkAsShown:
        Press(dialog, EditDialog::kOkButtonId);
        break;
      case Answer::kCancel:
        Press(dialog, EditDialog::kCancelButtonId);
        break;
      case Answer::kClearThenOk:
        Press(dialog, EditDialog::kClearButtonId);
        Press(dialog, EditDialog::kOkButtonId);
        break;
      case Answer::kEmptiedThenOk:
        ::SetWindowTextW(textBox, L"");
        Press(dialog, EditDialog::kOkButtonId);
        break;
      case Answer::kCloseBox:
        ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
  }

  inline static ModalAnswerer* active_ = nullptr;
  HHOOK hook_ = nullptr;
  std::optional<Answer> planned_;
  std::wstring text_;
  Texts shown_;
  Texts messages_;
};

// Stands in for the font dialog: accepts with a choice or cancels, as told before each command.
class FontDialogStandIn final : public FontDialog {
 public:
  bool accept = true;
  std::optional<ChosenFont> ChooseFontDialog(HWND, const ChosenFont&) override {
    if (!accept) return std::nullopt;
    ChosenFont chosen;
    chosen.faceName = L"ＭＳ ゴシック";
    chosen.size = 12;
    chosen.color = 0x00400000;
    return chosen;
  }
};

enum class Command {
  kAdd,
  kEdit,
  kDelete,
  kDeleteAll,
  kReloadCleared,  // 起動時に戻す
  kReloadKept,     // 元に戻す
  kDrag,
  kFont,
  kRestart,
};

const char* CommandName(Command command) {
  constexpr const char* kNames[] = {"Add",      "Edit", "Delete",   "Delete all", "起動時に戻す",
                                    "元に戻す", "drag", "フォント", "restart"};
  return kNames[static_cast<int>(command)];
}

// What the run went through, printed at its end to show what it covered.
struct Coverage {
  std::array<int, 9> commands{};
  size_t mostRows = 0;
  size_t mostClips = 0;
  int refusedFull = 0;
  int reloadsCut = 0;
  int moves = 0;
  // 起動時に戻す and 元に戻す that read a data file (the first ones of a run find none).
  int revertsOfAFile = 0;
  int appendsOfAFile = 0;
};

// The least a run of kDefaultSteps steps goes through, scaled for other lengths: a run that never
// filled the table, moved a row, restarted or reloaded a file says nothing about those.
struct CoverageFloor {
  const char* what;
  int perDefaultRun;
};

class StressTest : public MainWindowTest {
 protected:
  // Starts the window as a new process would, and half of the time the user then turns
  // 前面に表示する off, so that Add and Edit run both with and without taking the window out of the
  // topmost band (which also makes the run shorter).
  void StartWindow(Random& random) {
    Open();
    if (HasFatalFailure()) return;
    auto standIn = std::make_unique<FontDialogStandIn>();
    fontDialog_ = standIn.get();
    window->services().fontDialog = std::move(standIn);
    if (random.OneIn(2)) window->ToggleAlwaysOnTop();
  }

  std::optional<std::string> DataFile() const {
    std::ifstream in(dir_ / L"tavedata", std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::vector<std::wstring> FilesInDirectory() const {
    std::vector<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().wstring());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  FontDialogStandIn* fontDialog_ = nullptr;

 private:
};

TEST_F(StressTest, RandomCommandsKeepListTableAndFileAsTheModelSays) {
  ASSERT_EQ(::GetACP(), 932u) << "run under a Japanese locale: the texts are chosen for CP932";
  const uint64_t seed = FromEnvironment("NUBERIKA_STRESS_SEED", kDefaultSeed);
  const int steps = static_cast<int>(FromEnvironment("NUBERIKA_STRESS_STEPS", kDefaultSteps));
  std::cout << "[ stress   ] seed " << seed << ", " << steps << " steps" << std::endl;
  Random random(seed);

  ModalAnswerer answerer;
  ASSERT_TRUE(answerer.Hook());
  StartWindow(random);
  ASSERT_FALSE(HasFatalFailure());

  Model model;
  Coverage coverage;
  std::deque<std::string> history;  // the last few steps, told on a failure
  const auto started = std::chrono::steady_clock::now();
  // Phases of the run: one keeps the list small and churns it, the other lets it grow until the
  // table is full.
  bool growing = false;
  // The bytes of the clips each reload could not fit into the list since the last restart.
  std::vector<std::string> overflowed;

  for (int step = 0; step < steps && !HasFailure(); ++step) {
    if (step % 250 == 0) growing = random.OneIn(3);
    const size_t rowCount = model.rows.size();
    std::vector<uint32_t> weights = growing ? std::vector<uint32_t>{20, 12, 4, 0, 2, 10, 12, 3, 5}
                                            : std::vector<uint32_t>{24, 14, 14, 1, 3, 3, 16, 4, 3};
    // Bounds that keep a step short: rows beyond a full table add little, and an Add on a full
    // table is tried now and then, not all the time.
    if (model.file && rowCount + model.file->size() > 700) {
      weights[static_cast<int>(Command::kReloadKept)] = 0;
      weights[static_cast<int>(Command::kDeleteAll)] = 4;
    }
    if (model.FirstEmptySlot() == model.table.size()) {
      weights[static_cast<int>(Command::kAdd)] = 4;
      weights[static_cast<int>(Command::kDelete)] = 12;
    }
    const auto command = static_cast<Command>(random.Weighted(weights));
    ++coverage.commands[static_cast<size_t>(command)];

    std::ostringstream what;
    what << "step " << step << ": " << CommandName(command);
    Texts expectedMessages;
    std::optional<std::wstring> expectedShown;  // the text the edit dialog shows, if it opens

    // A row as the user's click leaves the selection: mostly a row, sometimes none.
    const auto selectRandomRow = [&](uint32_t noneOneIn) {
      const int32_t row = rowCount == 0 || random.OneIn(noneOneIn)
                              ? -1
                              : static_cast<int32_t>(random.Below(static_cast<uint32_t>(rowCount)));
      SelectRow(*window, row);
      return row;
    };
    // The result of the edit dialog as the answer makes it.
    const auto planAnswer = [&](bool edit, const std::wstring& shown) {
      const auto answer = static_cast<Answer>(edit ? random.Weighted({55, 15, 10, 8, 5, 7})
                                                   : random.Weighted({70, 0, 10, 7, 5, 8}));
      std::wstring typed = answer == Answer::kOk ? RandomText(random) : L"";
      what << " (" << AnswerName(answer);
      if (answer == Answer::kOk) what << " " << Shorten(typed);
      what << ")";
      answerer.Plan(answer, typed);
      expectedShown = shown;
      return answer == Answer::kOk ? typed : answer == Answer::kOkAsShown ? shown : L"";
    };

    switch (command) {
      case Command::kAdd: {
        selectRandomRow(3);  // Add ignores the selection
        const std::wstring result = planAnswer(false, L"");
        window->AddClip();
        if (!result.empty()) {
          if (model.FirstEmptySlot() < model.table.size()) {
            model.rows.push_back(result);
            model.table[model.FirstEmptySlot()] = result;
          } else {
            expectedMessages.push_back(messages::kListFull);
            ++coverage.refusedFull;
          }
        }
        break;
      }
      case Command::kEdit: {
        const int32_t row = selectRandomRow(12);
        what << " row " << row;
        const std::wstring shown = row >= 0 ? model.rows[static_cast<size_t>(row)] : L"";
        const std::wstring result = planAnswer(true, shown);
        window->EditSelectedClip();
        // With no row selected there is no row to replace.
        if (!result.empty() && row > -1) {
          model.rows[static_cast<size_t>(row)] = result;
          model.RebuildTable();
        }
        break;
      }
      case Command::kDelete: {
        const int32_t row = selectRandomRow(10);
        what << " row " << row;
        window->DeleteSelectedClip();
        if (row > -1) model.DeleteAt(static_cast<size_t>(row));
        break;
      }
      case Command::kDeleteAll:
        window->DeleteAllClips();
        model.rows.clear();
        model.ClearTable();
        break;
      case Command::kReloadCleared:
      case Command::kReloadKept: {
        const bool cleared = command == Command::kReloadCleared;
        if (cleared) {
          window->RevertToSavedClips();
        } else {
          window->AppendSavedClips();
        }
        // Before the first close there is no file to read: the user is told, nothing changes.
        if (!model.file) {
          expectedMessages.push_back(messages::kReloadUnreadable);
          break;
        }
        ++(cleared ? coverage.revertsOfAFile : coverage.appendsOfAFile);
        if (cleared) model.rows.clear();
        model.rows.insert(model.rows.end(), model.file->begin(), model.file->end());
        // The table then holds exactly the rows, at most 501 of them; the rest go to an
        // overflow file beside the data file.
        if (model.rows.size() > model.table.size()) {
          overflowed.push_back(
              ClipFileBytes(Texts(model.rows.begin() + model.table.size(), model.rows.end())));
          model.rows.resize(model.table.size());
          ++coverage.reloadsCut;
        }
        model.table = {};
        std::copy(model.rows.begin(), model.rows.end(), model.table.begin());
        break;
      }
      case Command::kDrag: {
        // The list box selects the row under the pointer at the press and keeps the selection on
        // the row under it until the release; the window may lose the focus in between.
        const int32_t from = selectRandomRow(10);
        window->OnListButtonDown();
        const bool lostFocus = random.OneIn(10);
        if (lostFocus) window->CancelDrag();
        const int32_t to =
            rowCount == 0 || random.OneIn(6)
                ? from
                : static_cast<int32_t>(random.Below(static_cast<uint32_t>(rowCount)));
        SelectRow(*window, to);
        window->OnListButtonUp();
        what << " " << from << " to " << to << (lostFocus ? " (focus lost)" : "");
        if (from != to && !lostFocus && from >= 0 && to >= 0) {
          const std::wstring moved = model.rows[static_cast<size_t>(from)];
          model.rows.erase(model.rows.begin() + from);
          model.rows.insert(model.rows.begin() + to, moved);
          model.RebuildTable();
          ++coverage.moves;
        }
        break;
      }
      case Command::kFont: {
        fontDialog_->accept = !random.OneIn(5);
        what << (fontDialog_->accept ? " (accepted)" : " (cancelled)");
        window->ChooseListFont();
        if (fontDialog_->accept) model.rows = model.Clips();
        break;
      }
      case Command::kRestart: {
        ::SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
        model.file = model.Clips();
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << what.str());
        ASSERT_EQ(window->hwnd(), nullptr) << "the window did not close";
        window.reset();
        const auto bytes = DataFile();
        ASSERT_TRUE(bytes.has_value()) << "no data file after the close";
        EXPECT_EQ(*bytes, ClipFileBytes(*model.file)) << "the data file is not the table's clips";
        // No backup: a reload past 501 keeps what did not fit in a file of its own.
        const std::vector<std::wstring> expectedFiles = {L"tavedata"};
        // The overflow files of the reloads since the last restart hold their clips, a file
        // each; they go before the next round.
        std::vector<std::wstring> files = FilesInDirectory();
        std::vector<std::string> overflowFiles;
        std::erase_if(files, [&](const std::wstring& name) {
          if (!name.starts_with(L"tavedata.overflow-")) return false;
          std::ifstream in(dir_ / name, std::ios::binary);
          overflowFiles.emplace_back(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
          in.close();
          std::filesystem::remove(dir_ / name);
          return true;
        });
        EXPECT_EQ(files, expectedFiles) << "the close left something else beside the data file";
        std::sort(overflowFiles.begin(), overflowFiles.end());
        std::sort(overflowed.begin(), overflowed.end());
        EXPECT_EQ(overflowFiles, overflowed)
            << "the clips reloads could not fit are not all in overflow files";
        overflowed.clear();
        StartWindow(random);
        ASSERT_FALSE(HasFatalFailure());
        model.rows = *model.file;
        model.table = {};
        model.LoadFile();
        break;
      }
    }

    history.push_back(what.str());
    if (history.size() > 8) history.pop_front();
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << what.str());

    const Texts rows = RowsOf(window->clipList().hwnd());
    EXPECT_TRUE(SameTexts("rows", model.rows, rows));
    EXPECT_TRUE(SameSlots(model.table, window->document().table().ClipStore));
    // Every command leaves the table holding exactly the rows: the close saves what is shown.
    EXPECT_TRUE(model.InStep()) << "the model itself is out of step";
    EXPECT_TRUE(SameTexts("the table's clips and the rows", rows, StoreClips(*window)));
    EXPECT_EQ(answerer.TakeMessages(), expectedMessages);
    const Texts shown = answerer.TakeShown();
    if (expectedShown) {
      EXPECT_TRUE(SameTexts("texts the edit dialog showed", Texts{*expectedShown}, shown));
    } else {
      EXPECT_TRUE(shown.empty()) << "an edit dialog opened";
    }
    coverage.mostRows = std::max(coverage.mostRows, model.rows.size());
    coverage.mostClips = std::max(coverage.mostClips, model.FirstEmptySlot());
    if (HasFailure()) {
      std::cout << "[ stress   ] seed " << seed << " failed; the last steps were:\n";
      for (const auto& line : history) std::cout << "             " << line << "\n";
      std::cout << std::flush;
    }
  }

  if (!HasFailure()) {
    // The last close writes what the last restart would have checked.
    ::SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
    window.reset();
    EXPECT_EQ(DataFile(), ClipFileBytes(model.Clips())) << "seed " << seed << ", the last close";
  }

  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
  std::cout << "[ stress   ] " << seconds.count() << " s; commands:";
  for (size_t i = 0; i < coverage.commands.size(); ++i) {
    std::cout << " " << CommandName(static_cast<Command>(i)) << " " << coverage.commands[i];
  }
  std::cout << "; most rows " << coverage.mostRows << ", most clips " << coverage.mostClips
            << ", Adds refused on a full table " << coverage.refusedFull
            << ", reloads past 501 rows " << coverage.reloadsCut << ", rows moved "
            << coverage.moves << ", reverts and appends of a file " << coverage.revertsOfAFile
            << " and " << coverage.appendsOfAFile << std::endl;

  const std::pair<CoverageFloor, int> reached[] = {
      {{"Adds refused on a full table", 1}, coverage.refusedFull},
      {{"rows moved by a drag", 60}, coverage.moves},
      {{"restarts", 40}, coverage.commands[static_cast<size_t>(Command::kRestart)]},
      {{"起動時に戻す of a data file", 25}, coverage.revertsOfAFile},
      {{"元に戻す of a data file", 40}, coverage.appendsOfAFile},
  };
  for (const auto& [floor, count] : reached) {
    const int least =
        static_cast<int>(static_cast<int64_t>(floor.perDefaultRun) * steps / kDefaultSteps);
    EXPECT_GE(count, least) << "seed " << seed << ": too few " << floor.what
                            << " for the run to cover them";
  }
}

}  // namespace
}  // namespace nuberika::wintest
