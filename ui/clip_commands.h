#pragma once

#include <windows.h>

#include "core/drag_move.h"
#include "ui/clip_list_view.h"
#include "ui/data_file_keeper.h"
#include "ui/edit_dialog.h"

namespace nuberika {

// The commands that change the clips: 追加, 編集 (with the edit dialog), 削除, すべて削除, a move
// by one row or by a drag, and the two reloads (起動時に戻す, 元に戻す). Each works on the data
// file's document and the list's rows together; the keeper hears of every change and saves it.
// `owner` is the window that owns what the user is told.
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

  // The edit dialog of Add and Edit: created at its first opening, hidden between openings.
  EditDialog& editDialog() { return editDialog_; }

 private:
  ClipDocument& document() { return dataFile_.document(); }
  // The one place the keeper hears that the clips changed.
  void Changed() { dataFile_.ClipsChanged(); }

  DataFileKeeper& dataFile_;
  ClipListView& view_;
  EditDialog editDialog_;
};

}  // namespace nuberika
