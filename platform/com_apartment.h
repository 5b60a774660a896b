#pragma once

#include <windows.h>

#include <objbase.h>

namespace nuberika {

// This thread in a single-threaded COM apartment for as long as the object lives, as automation
// and the shell need. Leaves the apartment only if it was this object that joined it.
class ComApartment {
 public:
  ComApartment()
      : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (SUCCEEDED(result_)) ::CoUninitialize();
  }

 private:
  HRESULT result_;
};

}  // namespace nuberika
