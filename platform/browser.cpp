#include "platform/browser.h"

#include <windows.h>

#include <oleauto.h>
#include <wrl/client.h>

#include "platform/com_apartment.h"

namespace nuberika {
namespace {

using Microsoft::WRL::ComPtr;

// A VARIANT that clears itself, freeing a string it holds.
class ScopedVariant {
 public:
  ScopedVariant() { ::VariantInit(&value_); }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;
  ~ScopedVariant() { ::VariantClear(&value_); }
  VARIANT* get() { return &value_; }

 private:
  VARIANT value_;
};

// Calls one dispatch member with a single named argument: a method with the argument named
// argumentName, or a property put (argumentName null: the argument is the new value).
HRESULT InvokeWithOneArgument(IDispatch& object, const wchar_t* memberName,
                              const wchar_t* argumentName, WORD kind, VARIANT& argument) {
  std::wstring member = memberName;
  std::wstring named = argumentName ? argumentName : L"";
  LPOLESTR names[] = {member.data(), named.data()};
  DISPID ids[2] = {DISPID_UNKNOWN, DISPID_PROPERTYPUT};
  const UINT nameCount = argumentName ? 2 : 1;
  const HRESULT found = object.GetIDsOfNames(IID_NULL, names, nameCount, LOCALE_USER_DEFAULT, ids);
  if (FAILED(found)) return found;
  DISPPARAMS parameters{&argument, &ids[1], 1, 1};
  return object.Invoke(ids[0], IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, nullptr, nullptr,
                       nullptr);
}

}  // namespace

bool NavigateNewBrowser(const wchar_t* progId, const std::wstring& url) {
  const ComApartment apartment;
  CLSID classId{};
  if (FAILED(::CLSIDFromProgID(progId, &classId))) return false;
  ComPtr<IDispatch> browser;
  if (FAILED(::CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                IID_IDispatch, reinterpret_cast<void**>(browser.GetAddressOf())))) {
    return false;
  }

  ScopedVariant address;
  address.get()->bstrVal = ::SysAllocStringLen(url.data(), static_cast<UINT>(url.size()));
  if (!address.get()->bstrVal) return false;
  address.get()->vt = VT_BSTR;
  if (FAILED(InvokeWithOneArgument(*browser.Get(), L"Navigate", L"URL", DISPATCH_METHOD,
                                   *address.get()))) {
    return false;
  }

  ScopedVariant visible;
  visible.get()->vt = VT_BOOL;
  visible.get()->boolVal = VARIANT_TRUE;
  // The page has been asked for; a browser that will not show itself is not told again.
  InvokeWithOneArgument(*browser.Get(), L"Visible", nullptr, DISPATCH_PROPERTYPUT, *visible.get());
  return true;
}

}  // namespace nuberika
