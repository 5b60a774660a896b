#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

namespace nuberika {

// The text of one slot of the clip table. A text is never changed once made, so copies share it:
// copying a ClipText copies a reference, and a text handed to another thread stays as it was
// whatever the table does next. The empty text holds nothing.
class ClipText {
 public:
  ClipText() = default;
  // Implicit, as the slots took std::wstring before. A text moved in is not copied.
  ClipText(std::wstring text) : text_(text.empty() ? nullptr : Share(std::move(text))) {}
  ClipText(const wchar_t* text) : ClipText(std::wstring(text)) {}

  const std::wstring& str() const { return text_ ? *text_ : EmptyText(); }
  // Lets a slot go wherever a const std::wstring& goes (the list's rows, a copy into a vector).
  operator const std::wstring&() const { return str(); }

  bool empty() const { return !text_; }
  size_t size() const { return text_ ? text_->size() : 0; }
  void clear() { text_.reset(); }

  // The text itself, to keep beyond the slot's next change; null for the empty text.
  std::shared_ptr<const std::wstring> shared() const { return text_; }

  // Equal when the texts are, whether or not they are shared.
  friend bool operator==(const ClipText& a, const ClipText& b) {
    return a.text_ == b.text_ || a.str() == b.str();
  }
  friend bool operator==(const ClipText& a, const std::wstring& b) { return a.str() == b; }
  friend bool operator==(const ClipText& a, const wchar_t* b) { return a.str() == b; }

 private:
  static const std::wstring& EmptyText() {
    static const std::wstring empty;
    return empty;
  }

  // Not std::make_shared: its control block compares type_info, whose operator== clang then
  // defines in this object as well as libstdc++ does (a duplicate symbol when linking for MinGW).
  // The shared_ptr takes the text over; should it fail to allocate its count, it deletes the text.
  static std::shared_ptr<const std::wstring> Share(std::wstring text) {
    return std::shared_ptr<const std::wstring>(
        std::make_unique<const std::wstring>(std::move(text)).release());
  }

  std::shared_ptr<const std::wstring> text_;
};

}  // namespace nuberika
