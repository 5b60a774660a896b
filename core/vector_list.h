#pragma once

#include <vector>

#include "core/list_control.h"

namespace nuberika {

// An in-memory list with the same contract as the list box, for tests and benchmarks. Like the list
// box it drops the selection when the selected row is removed.
class VectorList final : public ListControl {
 public:
  std::vector<std::wstring> rows;
  int32_t selected = -1;

  int32_t Count() const override { return static_cast<int32_t>(rows.size()); }
  void Append(const std::wstring& text) override { rows.push_back(text); }
  void InsertAt(int32_t index, const std::wstring& text) override {
    rows.insert(rows.begin() + index, text);
    if (selected >= index) ++selected;
  }
  void RemoveAt(int32_t index) override {
    rows.erase(rows.begin() + index);
    if (selected == index) {
      selected = -1;
    } else if (selected > index) {
      --selected;
    }
  }
  void Clear() override {
    rows.clear();
    selected = -1;
  }
  int32_t SelectedIndex() const override { return selected; }
  std::wstring TextAt(int32_t index) const override {
    if (index < 0 || index >= Count()) return {};
    return rows[static_cast<size_t>(index)];
  }
};

}  // namespace nuberika
