#include "core/paste_wait.h"

namespace nuberika {

PasteStep NextPasteStep(const PasteTargetView& view, const PastePatience& patience) {
  if (!view.exists) return PasteStep::kGiveUp;
  if (!view.readyForKeys) {
    return view.waited < patience.forFront ? PasteStep::kWait : PasteStep::kGiveUp;
  }
  if (view.modifiersHeld || view.clipboardOpen) {
    return view.waited < patience.forModifiers ? PasteStep::kWait : PasteStep::kGiveUp;
  }
  return view.waited < patience.afterCopy ? PasteStep::kWait : PasteStep::kSendKeys;
}

}  // namespace nuberika
