#pragma once

#include <windows.h>

namespace nuberika {

// A control's place in twips, relative to its window's client area.
struct ControlPlace {
  int left, top, width, height;
};

// Creates a visible child control at its place, converted to pixels at the given DPI.
HWND CreateChild(HWND parent, const wchar_t* className, const wchar_t* caption, DWORD style,
                 DWORD exStyle, int id, const ControlPlace& place, UINT dpi);

// Moves and sizes a control to its place at a new DPI (SWP_NOSIZE in extraFlags keeps its size).
void PlaceChild(HWND control, const ControlPlace& place, UINT dpi, UINT extraFlags = 0);

// Registers a window class of the program: its icon, the arrow cursor, the dialog face colour.
// True also when the class is registered already.
bool RegisterProgramWindowClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure,
                                UINT style);

}  // namespace nuberika
