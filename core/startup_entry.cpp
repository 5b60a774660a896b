#include "core/startup_entry.h"

#include <algorithm>

#include "core/sync_file_names.h"

namespace nuberika {
namespace {

std::wstring_view WithoutTrailingSeparator(std::wstring_view path) {
  while (path.size() > 1 && (path.back() == L'\\' || path.back() == L'/')) path.remove_suffix(1);
  return path;
}

bool SamePath(std::wstring_view a, std::wstring_view b) {
  return SameFileName(WithoutTrailingSeparator(a), WithoutTrailingSeparator(b));
}

std::wstring OwnName(int number) {
  std::wstring name(kStartupEntryStem);
  if (number > 1) name += L" (" + std::to_wstring(number) + L")";
  return name + L".lnk";
}

}  // namespace

std::vector<size_t> StartupEntriesOf(std::span<const StartupEntry> entries,
                                     const StartupProgram& program) {
  std::vector<size_t> found;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (SamePath(entries[i].target, program.exe) &&
        SamePath(entries[i].workingFolder, program.folder)) {
      found.push_back(i);
    }
  }
  return found;
}

std::wstring NameForNewStartupEntry(std::span<const StartupEntry> entries) {
  const auto entryNamed = [&](const std::wstring& name) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const StartupEntry& entry) { return SameFileName(entry.name, name); });
  };
  // Windows allows 260 characters in a path: far more numbers than anyone has copies.
  constexpr int kMostNumbers = 1000;
  for (int number = 1; number < kMostNumbers; ++number) {
    const auto found = entryNamed(OwnName(number));
    if (found != entries.end() && !found->targetExists) return OwnName(number);
  }
  for (int number = 1;; ++number) {
    if (entryNamed(OwnName(number)) == entries.end()) return OwnName(number);
  }
}

}  // namespace nuberika
