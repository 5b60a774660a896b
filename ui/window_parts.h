#pragma once

#include <windows.h>

#include <initializer_list>
#include <optional>

#include "core/layout.h"
#include "platform/unique_handle.h"

namespace nuberika {

// A control's place in twips, relative to its window's client area.
struct ControlPlace {
  int left, top, width, height;
};

// A child control as its window creates it.
struct ChildControl {
  const wchar_t* className;
  const wchar_t* caption = L"";
  // Besides WS_CHILD | WS_VISIBLE, which every child has.
  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;
  ControlPlace place{};
};

// Creates a visible child control at its place, converted to pixels at the given DPI; null when
// Windows could not make it.
HWND CreateChild(HWND parent, const ChildControl& child, UINT dpi);

// Moves and sizes a control to its place at a new DPI (SWP_NOSIZE in extraFlags keeps its size).
void PlaceChild(HWND control, const ControlPlace& place, UINT dpi, UINT extraFlags = 0);

// Gives a control the size its window's layout rule asks for, or leaves it its size when the rule
// gives none, limited to the window's client area (less `reservedBelow` pixels at its bottom, kept
// for a control below it) so that it never reaches past it. A minimized window changes nothing.
void SizeChildWithinClientArea(HWND window, HWND control, const std::optional<SizeTwips>& ruleSize,
                               UINT dpi, int reservedBelow = 0);

// Registers a window class of the program: its icon, the arrow cursor, the dialog face colour.
// True also when the class is registered already.
bool RegisterProgramWindowClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure,
                                UINT style);

// The font of both windows' buttons and of the edit dialog's text box: ＭＳ ゴシック, 9 points.
UniqueFont CreateControlFont(UINT dpi);

// A control, the place it stands at, whether a DPI change leaves its size to the window's layout
// rule (which sizes it after the window has its new size), and whether it shows the control font.
struct PlacedControl {
  HWND control;
  const ControlPlace& place;
  bool sizedByLayout = false;
  bool usesControlFont = true;
};

// Follows a move to a monitor of another DPI: a new control font, each control at its place in
// the new pixels and given the new font, then the window at the rectangle Windows suggests. The old
// font is deleted only after every control has its successor.
void FollowDpiChange(HWND window, UINT dpi, const RECT& suggested, UniqueFont& controlFont,
                     std::initializer_list<PlacedControl> controls);

// Which of a window's controls had the keyboard focus when the window was last deactivated, so
// that it gets it back when the window is activated again.
class FocusMemory {
 public:
  // At WM_ACTIVATE: a window going inactive remembers its focused child.
  void OnActivate(HWND window, WPARAM activateState);
  // At WM_SETFOCUS: the remembered control takes the focus, or fallback when there is none.
  void Restore(HWND fallback) const;
  void Remember(HWND control) { control_ = control; }
  void Forget() { control_ = nullptr; }

 private:
  HWND control_ = nullptr;
};

}  // namespace nuberika
