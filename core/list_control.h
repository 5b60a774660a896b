#pragma once

#include <cstdint>
#include <string>

namespace nuberika {

// What the clip table needs of the list that mirrors it. Rows keep insertion order, the text of an
// index that names no row is the empty text, and at most one row is selected (-1 for none).
class ListControl {
 public:
  virtual ~ListControl() = default;
  virtual int32_t Count() const = 0;
  virtual void Append(const std::wstring& text) = 0;
  // 0 <= index <= Count(); later rows move down by one.
  virtual void InsertAt(int32_t index, const std::wstring& text) = 0;
  // 0 <= index < Count(); later rows move up by one.
  virtual void RemoveAt(int32_t index) = 0;
  virtual void Clear() = 0;
  virtual int32_t SelectedIndex() const = 0;
  // Never fails: an index outside 0..Count()-1 gives the empty text.
  virtual std::wstring TextAt(int32_t index) const = 0;
};

}  // namespace nuberika
