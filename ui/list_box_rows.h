#pragma once

#include "ui/clip_rows.h"
#include "ui/list_box.h"

namespace nuberika {

// The clip list box as the data file's keeper changes it: whole sets of rows, each drawn once.
class ListBoxRows final : public ClipRows {
 public:
  explicit ListBoxRows(ListBox& list) : list_(list) {}
  ListBoxRows(const ListBoxRows&) = delete;
  ListBoxRows& operator=(const ListBoxRows&) = delete;

  const ListControl& rows() const override { return list_; }
  HWND listWindow() const override { return list_.hwnd(); }
  void AppendRows(std::span<const ClipText> clips) override;
  void ReplaceRows(std::span<const ClipText> clips, Selection selection) override;

 private:
  ListBox& list_;
};

}  // namespace nuberika
