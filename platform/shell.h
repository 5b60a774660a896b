#pragma once

#include <windows.h>

namespace nuberika {

// The two shell calls of the Help menu in their ANSI forms, texts already in the ANSI code page.
// Behind one interface so that tests record them instead of opening windows and programs.
class Shell {
 public:
  virtual ~Shell() = default;
  // The system's about box, modal and owned by owner; returns when the user has closed it.
  virtual void ShellAboutA(HWND owner, const char* appText, const char* otherText, HICON icon) = 0;
  // Starts what the shell associates with file for operation; returns without waiting for it.
  // parameters and directory may be null.
  virtual void ShellExecuteA(HWND owner, const char* operation, const char* file,
                             const char* parameters, const char* directory, int showCommand) = 0;
  // The same with wide texts, for paths that the ANSI code page cannot hold. Unless overridden,
  // the texts are converted to the ANSI code page and passed to ShellExecuteA.
  virtual void ShellExecuteW(HWND owner, const wchar_t* operation, const wchar_t* file,
                             const wchar_t* parameters, const wchar_t* directory, int showCommand);
};

// The real calls. Their results are not looked at: a failure shows nothing.
class SystemShell final : public Shell {
 public:
  void ShellAboutA(HWND owner, const char* appText, const char* otherText, HICON icon) override;
  void ShellExecuteA(HWND owner, const char* operation, const char* file, const char* parameters,
                     const char* directory, int showCommand) override;
  void ShellExecuteW(HWND owner, const wchar_t* operation, const wchar_t* file,
                     const wchar_t* parameters, const wchar_t* directory, int showCommand) override;
};

}  // namespace nuberika
