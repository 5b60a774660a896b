#include "platform/startup_folder.h"

#include <windows.h>

#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include "platform/com_apartment.h"
#include "platform/unique_handle.h"

namespace nuberika {
namespace {

using Microsoft::WRL::ComPtr;

// Where Task Manager keeps which Startup-folder entries the user turned off: a value per file
// name, whose first byte is even while the entry is on (2) and odd once turned off (3).
constexpr wchar_t kApprovedKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\StartupFolder";

bool TurnedOffInTaskManager(const std::wstring& name) {
  BYTE data[12] = {};
  DWORD size = sizeof(data);
  const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER, kApprovedKey, name.c_str(),
                                        RRF_RT_REG_BINARY, nullptr, data, &size);
  return status == ERROR_SUCCESS && size > 0 && (data[0] & 1) != 0;
}

void ForgetTaskManagerMark(const std::wstring& name) {
  UniqueKey key;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, kApprovedKey, 0, KEY_SET_VALUE, key.put()) ==
      ERROR_SUCCESS) {
    ::RegDeleteValueW(key.get(), name.c_str());
  }
}

ComPtr<IShellLinkW> NewShellLink() {
  ComPtr<IShellLinkW> link;
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.GetAddressOf())))) {
    return nullptr;
  }
  return link;
}

std::optional<StartupEntry> ReadShortcut(const std::wstring& folder, const std::wstring& name) {
  ComPtr<IShellLinkW> link = NewShellLink();
  ComPtr<IPersistFile> file;
  if (!link || FAILED(link.As(&file))) return std::nullopt;
  const std::wstring path = folder + L"\\" + name;
  if (FAILED(file->Load(path.c_str(), STGM_READ))) return std::nullopt;
  wchar_t target[MAX_PATH] = {};
  wchar_t workingFolder[MAX_PATH] = {};
  // The path as stored: resolving would go looking for a moved target, and may ask the user.
  if (FAILED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)) ||
      FAILED(link->GetWorkingDirectory(workingFolder, MAX_PATH))) {
    return std::nullopt;
  }
  StartupEntry entry;
  entry.name = name;
  entry.target = target;
  entry.workingFolder = workingFolder;
  const DWORD attributes = ::GetFileAttributesW(target);
  entry.targetExists =
      attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  entry.disabled = TurnedOffInTaskManager(name);
  return entry;
}

}  // namespace

std::optional<std::wstring> StartupFolderPath() {
  wchar_t* path = nullptr;
  const HRESULT result = ::SHGetKnownFolderPath(FOLDERID_Startup, KF_FLAG_CREATE, nullptr, &path);
  std::optional<std::wstring> folder;
  if (SUCCEEDED(result) && path) folder = path;
  ::CoTaskMemFree(path);
  return folder;
}

std::vector<StartupEntry> ReadStartupEntries(const std::wstring& folder) {
  const ComApartment apartment;
  std::vector<StartupEntry> entries;
  WIN32_FIND_DATAW found{};
  const UniqueFind search(::FindFirstFileW((folder + L"\\*.lnk").c_str(), &found));
  if (!search) return entries;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (auto entry = ReadShortcut(folder, found.cFileName)) entries.push_back(std::move(*entry));
  } while (::FindNextFileW(search.get(), &found));
  return entries;
}

bool WriteStartupEntry(const std::wstring& folder, const std::wstring& name,
                       const StartupProgram& program) {
  const ComApartment apartment;
  ComPtr<IShellLinkW> link = NewShellLink();
  ComPtr<IPersistFile> file;
  if (!link || FAILED(link.As(&file))) return false;
  // Started in the folder it was started in, where its clips are; minimised, so that a sign-in
  // does not put a window in front of the user.
  if (FAILED(link->SetPath(program.exe.c_str())) ||
      FAILED(link->SetWorkingDirectory(program.folder.c_str())) ||
      FAILED(link->SetShowCmd(SW_SHOWMINNOACTIVE))) {
    return false;
  }
  link->SetDescription(L"ヌベリカ");
  const std::wstring path = folder + L"\\" + name;
  if (FAILED(file->Save(path.c_str(), TRUE))) return false;
  ForgetTaskManagerMark(name);
  return true;
}

bool RemoveStartupEntry(const std::wstring& folder, const std::wstring& name) {
  const std::wstring path = folder + L"\\" + name;
  const bool gone = ::DeleteFileW(path.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND;
  if (gone) ForgetTaskManagerMark(name);
  return gone;
}

}  // namespace nuberika
