#pragma once

namespace nuberika {

// Tells the user's own Enter on the list (which copies the selected row) from an Enter that an
// input method took to confirm its composition (which must not): the list sees the composition
// start and end, and each key's press and release.
class ImeEnterGuard {
 public:
  void CompositionStarted() { composing_ = true; }
  void CompositionEnded() { composing_ = false; }
  // The list lost the focus: an input method ends its composition then, so a lost end message
  // never leaves Enter without effect for good.
  void FocusLost();
  bool composing() const { return composing_; }

  // A key press: `enter` when the key is Enter (also when the input method took it and Windows
  // gives VK_PROCESSKEY in its place), `takenByIme` when the input method took it, `repeat` when
  // the key was down already (auto-repeat), `compositionOpen` when the input method says it holds
  // unconfirmed text. True only for an Enter that copies.
  bool KeyPressed(bool enter, bool takenByIme, bool repeat, bool compositionOpen);
  // A key release; Enter's release ends what its press belonged to.
  void KeyReleased(bool enter);

 private:
  bool composing_ = false;
  // The Enter key is down and its press went to the input method: its repeats do not copy.
  bool enterHeldByIme_ = false;
};

}  // namespace nuberika
