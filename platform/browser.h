#pragma once

#include <string>

namespace nuberika {

// The class that drives a browser window through automation on the home page command.
inline constexpr wchar_t kBrowserProgId[] = L"InternetExplorer.Application";

// Creates a new automation object of the class registered as progId on this machine and, through
// its late-bound dispatch interface, calls Navigate with url as the named argument "URL", then sets
// Visible to true. The reference is released before returning; the browser window stays open on
// its own. False when the object could not be created or Navigate failed.
bool NavigateNewBrowser(const wchar_t* progId, const std::wstring& url);

// The browser as the 作者のHP command reaches it, so that a test can stand in for it.
class Browser {
 public:
  virtual ~Browser() = default;
  // Opens url in a new browser window; false when that could not be done.
  virtual bool OpenInNewWindow(const std::wstring& url) = 0;
};

class SystemBrowser final : public Browser {
 public:
  bool OpenInNewWindow(const std::wstring& url) override {
    return NavigateNewBrowser(kBrowserProgId, url);
  }
};

}  // namespace nuberika
