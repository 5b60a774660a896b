#pragma once

// What the program tells the user, in its own words.
namespace nuberika::messages {

inline constexpr wchar_t kListFull[] =
    L"クリップは501件までしか登録できません。リストがいっぱいのため、追加しませんでした。";
inline constexpr wchar_t kTooManyRecords[] =
    L"tavedata には501件を超えるクリップがあります。最初の501件を読み込み、残りの%d件は読み込み"
    L"ませんでした。\r\n元のファイルは終了時に tavedata.bak として残します。";
inline constexpr wchar_t kTooManyRows[] =
    L"リストのクリップが501件を超えるため、最初の501件を残し、残りの%d件は読み込みませんでした。"
    L"\r\n元のファイルは終了時に tavedata.bak として残します。";
// An undo or redo whose clips would pass the table's 501: nothing changes, the step stays.
inline constexpr wchar_t kUndoTooMany[] =
    L"取り消すとクリップが501件を%d件超えるため、取り消しませんでした。リストは変更していません。";
inline constexpr wchar_t kRedoTooMany[] =
    L"やり直すとクリップが501件を%d件超えるため、やり直しませんでした。リストは変更していません。";
inline constexpr wchar_t kStartupUnreadable[] =
    L"tavedata を読み込めませんでした。リストは空で始まります。\r\n元のファイルは終了時に "
    L"tavedata.bak として残します。";
inline constexpr wchar_t kReloadUnreadable[] =
    L"tavedata を読み込めませんでした。リストは変更していません。";
inline constexpr wchar_t kSaveFailed[] =
    L"クリップを tavedata に保存できませんでした。元のファイルは変更していません。";
// A save while the program runs failed; told once until a save succeeds again.
inline constexpr wchar_t kAutoSaveFailed[] =
    L"クリップを tavedata に保存できませんでした。ほかのプログラムが使用しているか、書き込みが"
    L"禁止されている可能性があります。\r\n保存できるまで、自動でもう一度保存を試みます。";
// The close could not save the clips to tavedata and wrote them to a file of their own; %ls is
// that file's full path.
inline constexpr wchar_t kSavedToRescueFile[] =
    L"クリップを tavedata に保存できなかったため、次のファイルに保存しました。元の tavedata は"
    L"変更していません。\r\n\r\n%ls\r\n\r\nこのファイルの名前を tavedata に変えると、次の"
    L"起動時にこのクリップを読み込みます。";
inline constexpr wchar_t kBackupFailed[] =
    L"tavedata の控え (tavedata.bak) を作れなかったため、クリップを保存しませんでした。元のファイル"
    L"は変更していません。";
inline constexpr wchar_t kCopyFailed[] =
    L"クリップボードにコピーできませんでした。ほかのプログラムがクリップボードを使用している可能性"
    L"があります。もう一度お試しください。";
inline constexpr wchar_t kMainWindowNotCreated[] =
    L"ウィンドウを作成できなかったため、ヌベリカを起動できませんでした。tavedata "
    L"は変更していません。";
inline constexpr wchar_t kEditDialogNotCreated[] =
    L"編集・追加の画面を作成できなかったため、開けませんでした。";
// The settings could not be written at close.
inline constexpr wchar_t kSettingsSaveFailed[] = L"保存失敗 (ToT)";
inline constexpr wchar_t kUnexpectedError[] =
    L"予期しないエラー (メモリ不足など) のため、操作を最後まで行えませんでした。";

// 表示 > Windows の起動時に起動する could not add or remove the shortcut in the Startup folder.
inline constexpr wchar_t kStartWithWindowsFailed[] =
    L"Windows の起動時に起動する設定を変更できませんでした。スタートアップ フォルダーに書き込め"
    L"ない可能性があります。";

// A merge with another program's (another PC's) change kept both versions of a clip that both
// sides changed: shown in a balloon over the list, which does not stop the user's typing.
inline constexpr wchar_t kTwoVersionsKeptTitle[] = L"両方の版を残しました";
inline constexpr wchar_t kTwoVersionsKept[] =
    L"ほかのプログラム (またはほかのPC) と同じクリップを同時に書き換えていたため、両方の版を"
    L"リストに残しました。不要な方は削除してください。";
// Clips beyond the list's 501 (a merge with another program's change, an edit kept beside
// another program's edit of its clip) went to a file of their own: a balloon over the list.
// %d how many, %ls the file's full path.
inline constexpr wchar_t kClipsBeyondTableKeptTitle[] =
    L"501件を超えたクリップを別のファイルに保存しました";
inline constexpr wchar_t kClipsBeyondTableKept[] =
    L"リストのクリップが501件を超えたため、最後の%d件をリストに入れず、次のファイルに保存しました。"
    L"メモ帳などで開いて、必要なクリップをリストに追加してください。\r\n%ls";
// The same when no file could be written: the clips are still in the backup tavedata.bak keeps.
inline constexpr wchar_t kClipsBeyondTableNotKept[] =
    L"リストのクリップが501件を超えたため、最後の%"
    L"d件をリストに入れられませんでした。別のファイルにも"
    L"保存できませんでした。";
// A sync engine left another PC's version of the file beside it. %ls the copy's name, %d how
// many of its clips the list lacks, %ls the name the copy gets once they are taken in.
inline constexpr wchar_t kConflictCopyFound[] =
    L"同期ソフトが、ほかのPCでの変更と重なった tavedata の別の版を「%ls」として残しています。"
    L"\r\nその中の、リストにない%d件のクリップをリストの末尾に取り込みますか？\r\n\r\n"
    L"取り込むと、このファイルは「%ls」に名前を変えて残します (削除はしません)。「いいえ」の"
    L"ときはファイルをそのまま残し、次の起動時にもう一度お尋ねします。";
// %ls is the chord as tavec.ini writes it ("Ctrl+Alt+Space").
inline constexpr wchar_t kHotkeyHeldElsewhere[] =
    L"%ls "
    L"はほかのプログラムが使用しているため、ヌベリカを呼び出すキーにできませんでした。ヌベリカは"
    L"このキーなしで動きます。\r\n別のキーは 編集 > ホットキーの設定 で選べます。";
inline constexpr wchar_t kHotkeyNotRegistered[] =
    L"%ls "
    L"をヌベリカを呼び出すキーにできませんでした。ヌベリカはこのキーなしで動きます。\r\n別のキー"
    L"は 編集 > ホットキーの設定 で選べます。";
// The first %ls is the value in tavec.ini, the second the chord used instead.
inline constexpr wchar_t kHotkeyUnreadable[] =
    L"tavec.ini の [Hotkey] Show=%ls はキーの組み合わせとして読めないため、%ls を使います。";
// The hot-key control holds a key that a chord cannot use.
inline constexpr wchar_t kHotkeyKeyNotUsable[] =
    L"このキーは使えません。Ctrl か Alt と、A～Z、0～9、F1～F24、Space "
    L"のどれかを組み合わせてください。";
// The clip is on the clipboard, but the keys could not reach the window it was meant for.
// A paste whose keys could not reach their program (closed, run as administrator, the secure
// desktop up): one line, %ls the program (kPasteTargetUnnamed when its name could not be read) and
// %ls the key that pastes there.
inline constexpr wchar_t kPasteNotDelivered[] =
    L"%ls に貼り付けられなかったため、クリップをクリップボードにコピーしました。貼り付け先で %ls "
    L"を押してください。";
inline constexpr wchar_t kFieldsSaveFailed[] =
    L"差し込みの設定を tavec.ini に保存できませんでした。この設定は今回の起動中だけ有効です。";
inline constexpr wchar_t kPasteTargetUnnamed[] = L"貼り付け先";
// Lines of [PasteKeys] that name no program or no paste key, told once at start-up; followed by
// the lines themselves.
inline constexpr wchar_t kPasteKeysUnreadable[] =
    L"tavec.ini の [PasteKeys] の次の行は読めないため、使いません (正しい書き方は "
    L"notepad.exe=Shift+Insert のように、プログラム名=Ctrl+V / Shift+Insert / Ctrl+Shift+V / "
    L"Type のどれかです)。\r\n\r\n";
// A clip longer than "type it" takes. %d is the limit, %ls the program.
inline constexpr wchar_t kTypeItTooLong[] =
    L"1文字ずつ入力できるのは%d文字までのため、%ls には入力せず、クリップをクリップボードに"
    L"コピーしました。";
inline constexpr wchar_t kPasteKeySaveFailed[] =
    L"貼り付けるキーの設定を tavec.ini "
    L"に保存できませんでした。この設定は今回の起動中だけ有効です。";
inline constexpr wchar_t kHotkeySaveFailed[] =
    L"ホットキーの設定を tavec.ini に保存できませんでした。この設定は今回の起動中だけ有効です。";

// Followed by the characters themselves, each once.
inline constexpr wchar_t kCharactersNotSaved[] =
    L"クリップは登録しましたが、次の文字は tavedata に保存できないため、終了時の保存で「?」などの"
    L"別の文字に置き換わります。\r\n\r\n";
// Follows kCharactersNotSaved and its characters: the offer to keep tavedata in UTF-8.
inline constexpr wchar_t kOfferUtf8[] =
    L"\r\n\ntavedata を UTF-8 で保存すると、これらの文字もそのまま残ります。今後 tavedata を "
    L"UTF-8 で保存しますか？\r\n(いまの Shift-JIS のファイルは tavedata.bak として残します。"
    L"「いいえ」のときはこれまでどおり Shift-JIS で保存します)";
// Followed by the lines, as "1行目、3行目".
inline constexpr wchar_t kLineBreaksSplitClip[] =
    L"クリップは登録しましたが、次の行の終わりの改行は tavedata ではクリップの区切りと見分けがつか"
    L"ないため、次の起動時にはそこでクリップが分かれます。\r\n\r\n";
inline constexpr wchar_t kLineNumber[] = L"%d行目";
// %ls is the encoding's name (UTF-8, UTF-16).
inline constexpr wchar_t kForeignEncoding[] =
    L"tavedata は %ls で保存されています。内容はそのまま読み込みました。\r\n終了時の保存で "
    L"Shift-JIS に書き直し、元のファイルは tavedata.bak として残します。";
// Follows kForeignEncoding, then the characters themselves.
inline constexpr wchar_t kForeignCharactersNotSaved[] =
    L"\r\n\r\n次の文字は Shift-JIS で保存できないため、「?」などの別の文字に置き換わります。"
    L"\r\n\r\n";
// Ends the list of characters when it is too long to show whole.
inline constexpr wchar_t kMoreCharactersNotSaved[] = L" ほか%d文字";

}  // namespace nuberika::messages
