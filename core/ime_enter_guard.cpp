#include "core/ime_enter_guard.h"

namespace nuberika {

void ImeEnterGuard::FocusLost() {
  composing_ = false;
  enterHeldByIme_ = false;
}

bool ImeEnterGuard::KeyPressed(bool enter, bool takenByIme, bool repeat, bool compositionOpen) {
  if (!enter) return false;
  if (takenByIme || composing_ || compositionOpen) {
    enterHeldByIme_ = true;
    return false;
  }
  // Held on after it confirmed a composition, Enter repeats without the input method.
  if (repeat && enterHeldByIme_) return false;
  // A fresh press: a release of the input method's Enter that never arrived is forgotten.
  enterHeldByIme_ = false;
  return true;
}

void ImeEnterGuard::KeyReleased(bool enter) {
  if (enter) enterHeldByIme_ = false;
}

}  // namespace nuberika
