#pragma once

#include <windows.h>

namespace nuberika {

// The two shell calls of the Help menu in their wide forms, so that any path and text reaches the
// shell whatever the system's ANSI code page is. Behind one interface so that tests record them
// instead of opening windows and programs.
class Shell {
 public:
  virtual ~Shell() = default;
  // The system's about box, modal and owned by owner; returns when the user has closed it.
  virtual void ShellAboutW(HWND owner, const wchar_t* appText, const wchar_t* otherText,
                           HICON icon) = 0;
  // Starts what the shell associates with file for operation; returns without waiting for it.
  // parameters and directory may be null.
  virtual void ShellExecuteW(HWND owner, const wchar_t* operation, const wchar_t* file,
                             const wchar_t* parameters, const wchar_t* directory,
                             int showCommand) = 0;
};

// The real calls. Their results are not looked at: a failure shows nothing.
class SystemShell final : public Shell {
 public:
  void ShellAboutW(HWND owner, const wchar_t* appText, const wchar_t* otherText,
                   HICON icon) override;
  void ShellExecuteW(HWND owner, const wchar_t* operation, const wchar_t* file,
                     const wchar_t* parameters, const wchar_t* directory, int showCommand) override;
};

}  // namespace nuberika
