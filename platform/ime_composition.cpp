#include "platform/ime_composition.h"

#include <imm.h>

#include "core/scope_exit.h"

namespace nuberika {

bool CompositionOpen(HWND window) {
  const HIMC context = ::ImmGetContext(window);
  if (!context) return false;
  const auto release = OnScopeExit([&] { ::ImmReleaseContext(window, context); });
  return ::ImmGetCompositionStringW(context, GCS_COMPSTR, nullptr, 0) > 0;
}

UINT KeyTakenByIme(HWND window, LPARAM keyData) {
  const UINT key = ::ImmGetVirtualKey(window);
  if (key != 0 && key != VK_PROCESSKEY) return key;
  const auto scanCode = static_cast<UINT>((keyData >> 16) & 0xFF);
  return ::MapVirtualKeyW(scanCode, MAPVK_VSC_TO_VK);
}

}  // namespace nuberika
