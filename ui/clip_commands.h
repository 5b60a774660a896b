#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "core/clip_history.h"
#include "core/drag_move.h"
#include "ui/clip_list_view.h"
#include "ui/data_file_keeper.h"
#include "ui/edit_dialog.h"

namespace nuberika {

// The commands that change the clips: 追加, 編集 (with the edit dialog), 削除, すべて削除, a move
// by one row or by a drag, the two reloads (起動時に戻す, 元に戻す), and 取り消し / やり直し of
// those. Each works on the data file's document and the list's rows together; the keeper hears of
// every change and saves it. `owner` is the window that owns what the user is told.
class ClipCommands {
 public:
  ClipCommands(DataFileKeeper& dataFile, ClipListView& view) : dataFile_(dataFile), view_(view) {}
  ClipCommands(const ClipCommands&) = delete;
  ClipCommands& operator=(const ClipCommands&) = delete;

  void AddClip(HWND owner);
  void EditSelectedClip(HWND owner);
  void DeleteSelectedClip();
  void DeleteAllClips();
  // Alt+Up / Alt+Down: the selected clip moves one row (-1 up, 1 down), as a drag onto its
  // neighbour moves it, and stays selected. Nothing happens at the first / last row.
  void MoveSelectedClip(int offset);
  // A drag's release: the pressed row moves to the selected one.
  void MoveDraggedClip(const DragPress& press);
  // 起動時に戻す: the list shows the data file's clips again, in place of its rows.
  void RevertToSavedClips(HWND owner);
  // 元に戻す: the data file's clips are added after the list's rows.
  void AppendSavedClips(HWND owner);

  // 取り消し (Ctrl+Z) and やり直し (Ctrl+Y): the user's last change taken back or made again, with
  // what other programs changed since kept (ClipHistory). A result beyond the table's 501 clips
  // changes nothing and is told.
  void UndoChange(HWND owner);
  void RedoChange(HWND owner);
  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }

  // The edit dialog of Add and Edit: created at its first opening, hidden between openings.
  EditDialog& editDialog() { return editDialog_; }

 private:
  ClipDocument& document() { return dataFile_.document(); }
  // The one place the keeper hears that the clips changed.
  void Changed() { dataFile_.ClipsChanged(); }
  // Runs `change` and keeps what it did to the clips as a step to take back.
  template <typename Change>
  void Recorded(Change&& change) {
    ClipSnapshot before = document().Snapshot();
    change();
    history_.Record(std::move(before), document().Snapshot());
  }
  // The edit's text in place of the clip the dialog opened on (kept at its old place when
  // another program deleted that clip meanwhile).
  void ReplaceEditedClip(int32_t opened, const std::wstring& original, const std::wstring& text);
  void TakeStep(HWND owner, const ClipHistory::Result& result, const wchar_t* tooMany);

  DataFileKeeper& dataFile_;
  ClipListView& view_;
  EditDialog editDialog_;
  ClipHistory history_;
};

}  // namespace nuberika
