#pragma once

// The program's messages as the user reads them, with their numbers filled in, for tests that
// compare a message box's whole text.
#include <cwchar>
#include <iterator>
#include <string>

#include "ui/messages.h"

namespace nuberika::tests {

// The start-up message about the records beyond the 501st that were not loaded.
inline std::wstring TooManyRecordsMessage(int notLoaded) {
  wchar_t text[512];
  std::swprintf(text, std::size(text), messages::kTooManyRecords, notLoaded);
  return text;
}

// The close's message about the clips written to a rescue file, named by its full path.
inline std::wstring RescueFileMessage(const std::wstring& path) {
  std::wstring text(1024 + path.size(), L'\0');
  text.resize(static_cast<size_t>(
      std::swprintf(text.data(), text.size(), messages::kSavedToRescueFile, path.c_str())));
  return text;
}

// The question about another PC's conflict copy `copy` whose clips the list lacks `missing` of; a
// copy taken in is set aside under its name with ".取り込み済み" after it.
inline std::wstring ConflictCopyQuestion(const std::wstring& copy, int missing) {
  const std::wstring aside = copy + L".取り込み済み";
  std::wstring text(2048 + 2 * copy.size(), L'\0');
  text.resize(
      static_cast<size_t>(std::swprintf(text.data(), text.size(), messages::kConflictCopyFound,
                                        copy.c_str(), missing, aside.c_str())));
  return text;
}

// The one line about a paste that did not reach `program`, where `key` pastes.
inline std::wstring PasteNotDeliveredMessage(const std::wstring& program, const std::wstring& key) {
  wchar_t text[512];
  std::swprintf(text, std::size(text), messages::kPasteNotDelivered, program.c_str(), key.c_str());
  return text;
}

}  // namespace nuberika::tests
