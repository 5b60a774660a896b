#pragma once

#include <windows.h>

#include <span>

#include "core/clip_text.h"
#include "core/list_control.h"

namespace nuberika {

// What the data file's keeper may do to the list that shows the clips. The clip list's view
// implements it and stays the only writer of the list's rows: the keeper reads the rows and hands
// over whole sets of clips, never single list-box messages.
class ClipRows {
 public:
  // What a replacement does to the selection.
  enum class Selection {
    // No row stays selected.
    kNone,
    // The same clip stays selected (the row holding its text nearest to its old place), and the
    // same rows stay in view.
    kKeep,
  };

  // The rows the user sees now.
  virtual const ListControl& rows() const = 0;
  // The list box, for what is shown over it (a balloon).
  virtual HWND listWindow() const = 0;
  // The clips come as the table's slots that hold them, so that the list copies each text once,
  // from the table, and no copy of every clip is made to hand them over.
  // The clips are put after the last row; the list draws once, when all are in.
  virtual void AppendRows(std::span<const ClipText> clips) = 0;
  // The list shows `clips` in place of its rows; the list draws once.
  virtual void ReplaceRows(std::span<const ClipText> clips, Selection selection) = 0;

 protected:
  ~ClipRows() = default;
};

}  // namespace nuberika
